#pragma once
// What the match, its objects and its skaters ask of the mod's script. The
// script host implements it and registers itself on the match's game while it
// is initialised, so the simulation calls the mod without knowing the script
// engine or the bindings (which in turn know the whole match and its window).
// With no host (game_instance::scripts empty) nothing is called.

#include <string>

class active_object;
class player;

class script_port {
public:
    virtual ~script_port() = default;

    // A fresh script engine: the old one and the compiled mod are dropped.
    virtual bool restart() = 0;
    // Compiles the mod at `path`; true when the module was built.
    virtual bool load_script(const char* path) = 0;
    // Why the last load_script left no usable mod, in words for the user
    // (the files looked for, or the file that failed); empty when it built.
    std::string load_problem;
    // Each runs the function with exactly this declaration; false only when
    // the function is missing.
    virtual bool run_void_function(const std::string& declaration) = 0;
    virtual bool run_void_function_player(const std::string& declaration, player& value) = 0;
    virtual bool run_void_function_active_object(const std::string& declaration, active_object& value) = 0;
};
