#pragma once
// Listings: what exists on the server, sent to a joining client (and the play
// objects also to everyone when one is made). Each is the record's id and a
// property list (network_property.h): the properties keep the order they
// arrived in, and a listing cut short after its id is read as far as it goes.
// write() appends the id byte, the id and the tags in the order the message
// requires, and returns false if a property was left out because the message
// cannot carry it (tag not listed, or a value of another kind).

#include <cstdint>
#include <span>
#include <vector>

#include "common/constants.h"
#include "network/network_packet.h"
#include "network/network_property.h"
#include "network/network_read_result.h"

// 20: a team. Tags 1 name, 2 abbreviation (wide), 30 score, then the kit colours
// 36 net, 34 gloves, 35 hat, 33 pants, 32 shirt, 31 stick (rgba_u8 each),
// written in that order. Each colour tag makes the receiver create a colour.
class team_listing_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_TEAM_LISTING;
    static std::span<const tag_schema> schema();
    int32_t id = 0;
    std::vector<property> properties;
    bool write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const team_listing_message&) const = default;
};

// 21: a playing position. Tags 1 name, 2 abbreviation (wide).
class position_listing_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_POSITION_LISTING;
    static std::span<const tag_schema> schema();
    int32_t id = 0;
    std::vector<property> properties;
    bool write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const position_listing_message&) const = default;
};

// 22: a statistic. Tags 1 name, 2 abbreviation (wide).
class statistic_listing_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_STATISTIC_LISTING;
    static std::span<const tag_schema> schema();
    int32_t id = 0;
    std::vector<property> properties;
    bool write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const statistic_listing_message&) const = default;
};

// 23: a net. Tags 11 type (u8), 20 team id, 53 radius, 4 position, 5 rotation
// (heading in y), 9 size.
class net_listing_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_NET_LISTING;
    static std::span<const tag_schema> schema();
    int32_t id = 0;
    std::vector<property> properties;
    bool write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const net_listing_message&) const = default;
};

// 24: a play object. Tags 11 type (i32), 14 length (i32), 53 radius, 54 mass,
// 4 position, 9 size. Tag 5 rotation is read but never written.
class active_object_listing_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_ACTIVE_OBJECT_LISTING;
    static std::span<const tag_schema> schema();
    int32_t id = 0;
    std::vector<property> properties;
    bool write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const active_object_listing_message&) const = default;
};

// 25: a rink container. Tags 11 type (i32); for a box container (1) 4 position,
// 7 size, 50 thickness, 12 colour (rgba_i32); for a rounded one (2) also 51
// corner size and 52 corner segments before the colour; for other types none
// of these; then 55 physical, 56 visible. write() leaves out what the type
// does not carry, so a sender may fill in everything it has.
class environment_object_listing_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_ENVIRONMENT_OBJECT_LISTING;
    static std::span<const tag_schema> schema();
    int32_t id = 0;
    std::vector<property> properties;
    bool write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const environment_object_listing_message&) const = default;
};

// 26: a scripted game object. Tags 11 type (u8), 53 radius, 14 length (f32),
// 54 mass, 4 position, 5 rotation, 7 scale, 9 size, 12 colour (rgba_f32), 84
// shininess, 15 mesh and 13 texture file (narrow; refused above
// NETWORK_FILE_NAME_MAX_LENGTH, otherwise passed on unchecked), 80 shadows,
// 81 flipped, 82 fullbright, 83 material type (i32), 110 light radius, 111
// light casts shadows (u8), 112 light type (u8).
class game_object_listing_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_GAME_OBJECT_LISTING;
    static std::span<const tag_schema> schema();
    int32_t id = 0;
    std::vector<property> properties;
    bool write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const game_object_listing_message&) const = default;
};

// 28: a participant. Tags 1 name (narrow, sanitised on receipt: player_name
// rule), 20 team id, 21 position id, 22 player id (i32 each, present when set).
class client_listing_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_CLIENT_LISTING;
    static std::span<const tag_schema> schema();
    int32_t id = 0;
    std::vector<property> properties;
    bool write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const client_listing_message&) const = default;
};
