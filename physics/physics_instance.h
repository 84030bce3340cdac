#pragma once
// Rigid-body world of one match.

class game_instance;

class physics_instance {
public:
    game_instance* game = nullptr;
    bool initialized = false;
    unsigned int step_count = 0;

    bool initialize();
    bool deinitialize();
    // One fixed simulation step.
    void process();
    // Releases every physics object still registered.
    void unload_objects();
};
