#pragma once
// A participant of the match: the local user, a network user or a bot.

#include <cstdint>
#include <string>
#include <vector>

class game_instance;
class bot;
class team;
class position;
class player;
struct _ENetPeer;

class client {
public:
    int32_t id = 0;
    class bot* bot = nullptr;
    bool admin = false;
    bool is_local = false;
    bool is_bot = false;
    bool clock_sent = false;
    int32_t sent_game_state = 0;
    int32_t sent_game_clock = 0;
    int32_t sent_game_round = 0;
    int32_t sent_game_pause_time = 0;
    int32_t handedness = -1;  // +1 or -1: the side the stick is held on
    std::string name = "Player";
    _ENetPeer* peer = nullptr;
    game_instance* game = nullptr;
    class team* team = nullptr;
    class position* position = nullptr;
    class player* player = nullptr;  // non-null while in play
    bool eliminated = false;
    std::vector<float> stats;  // indexed like the engine's statistics registry

    // Removes the skater, if any.
    void leave_gameplay();

    // Clears the engine's goal-credit references to this client, removes it
    // from the registries and deletes it.
    void unload();
};
