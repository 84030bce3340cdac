#pragma once
// A computer-controlled participant: owns a client marked as a bot.

#include <cstdint>
#include <string>

#include "skater/bot_brain.h"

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
    // 0 plain steering (always forward, toward the centre); 1 easy, 2 normal,
    // 3 hard play the game through the brain.
    int32_t skill = 0;
    bot_brain brain;

    // Chooses the level; values outside 0..3 are brought to the nearest.
    void set_skill(int level);

    // Removes the first registry entry with this id and deletes the bot.
    void unload();
};
