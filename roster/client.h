#pragma once
// A participant of the match: the local user, a network user or a bot.

#include <cstdint>
#include <string>
#include <vector>

#include "roster/chat_rate_limit.h"

class game_instance;
class bot;
class team;
class position;
class player;
class statistic_update_message;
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
    _ENetPeer* peer = nullptr;  // server role: the connection of a network client
    // The network host the client connects from (e.g. "192.168.1.20"), set
    // by the server session when the client identifies; empty for the local
    // user, bots and on client machines. Failed admin logins are counted
    // per address and the console names it.
    std::string address;
    chat_rate_limit chat_rate;  // server: how fast this client's chat arrives
    game_instance* game = nullptr;
    class team* team = nullptr;
    class position* position = nullptr;
    class player* player = nullptr;  // non-null while in play
    bool eliminated = false;         // an eliminated client cannot enter play
    std::vector<float> stats;        // indexed like the engine's statistics registry

    // set_stat(i, 0) for every index, in order.
    void clear_stats();
    // Ignores an index outside 0..count-1. The server tells every peer the
    // client's whole statistics after each write.
    void set_stat(int index, float value);
    // -1 for an index outside 0..count-1.
    float get_stat(int index) const;
    // Message 72: client id and every value in index order.
    statistic_update_message statistic_message() const;

    // Where this client's skater starts: the team spawn point moved by the
    // position's distance along team yaw + position angle; the heading is the
    // team's yaw. False without team or position.
    bool spawn_point(float& x, float& y, float& z, float& yaw) const;
    // Puts the client into play at its spawn point; needs team and position.
    void enter_gameplay();
    // Removes the skater, if any.
    void leave_gameplay();
    // A bot's client out of play asks to enter every tick: its bot's team and
    // position, or else the emptiest team with room and its first free
    // position. Nothing for eliminated clients, clients in play, or on a
    // client machine.
    void perform_bot();
    // Leaves play if in play and forgets team and position.
    void leave_team();
    // Marks the client eliminated and takes it off its team.
    void eliminate();
    void uneliminate();

    // Clears the engine's goal-credit references to this client and removes
    // it from the registries (leaving play first). The record itself stays
    // allocated: the last game's winner may still point at it.
    void unload();
};
