#pragma once
// A computer-controlled participant: owns a client marked as a bot.

#include <cstdint>
#include <string>

class game_instance;
class client;
class team;
class position;

class bot {
public:
    int32_t id = 0;
    game_instance* game = nullptr;
    class client* client = nullptr;  // owned until the bot is removed
    class team* team = nullptr;          // team to join
    class position* position = nullptr;  // position to take
    std::string name = "Unnamed Bot";    // the client carries the given name

    // Removes the first registry entry with this id and deletes the bot.
    void unload();
};
