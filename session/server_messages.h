#pragma once
// What the server tells its clients about the match, built from the match's
// records: the listing of each kind of record, the engine options, the pose
// snapshot, and the whole world for one joining client.

#include <cstdint>

#include "network/network_messages_join.h"
#include "network/network_messages_listing.h"
#include "network/network_messages_play.h"

class client;
class engine_instance;
class environment_object;
class game_object;
class net;
class position;
class statistic;
class team;

team_listing_message team_listing(const team& t);
position_listing_message position_listing(const position& p);
statistic_listing_message statistic_listing(const statistic& s);
environment_object_listing_message environment_object_listing(const environment_object& o);
game_object_listing_message game_object_listing(const game_object& o);
net_listing_message net_listing(const net& n);
client_listing_message client_listing(const client& c);
engine_options_message engine_options(const engine_instance& engine);

// Every play object (registry order), then every skater in play: positions
// and rotations in degrees, read from the bodies. `now` is the server clock
// in ms (receivers ignore it).
translation_pack_update_message match_snapshot(const engine_instance& engine, int32_t now);

// Queues, for `target` alone and in this order: mod name, map size, tick
// rate, engine options, then the listings of teams, positions, statistics,
// containers, game objects, nets and play objects, then every participant
// (bots and `target` too) with its statistics.
void queue_full_game_contents(engine_instance& engine, const client& target);
