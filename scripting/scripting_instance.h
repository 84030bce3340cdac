#pragma once
// Script host: compiles the mod and calls its entry points.

#include <string>

class game_instance;

class scripting_instance {
public:
    game_instance* game = nullptr;
    bool initialized = false;

    bool initialize();
    bool deinitialize();
    bool load_script(const char* path);
    bool run_void_function(const std::string& declaration);
};
