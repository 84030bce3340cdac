#pragma once
// Messages of play: the client's input, the pose snapshot, removed objects,
// new games, game actions, the clock and the touched object.
// Each write() appends the id byte and the fields; each read() reads the
// fields after the id byte (the dispatcher has read the id).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/constants.h"
#include "network/network_packet.h"
#include "network/network_property.h"
#include "network/network_read_result.h"

// 30: a play object was unloaded.
class active_object_remove_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_ACTIVE_OBJECT_REMOVE;
    int32_t object_id = 0;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const active_object_remove_message&) const = default;
};

// 44, client to server: the skater's control fields that changed since the
// last message, as a property list; an empty one is the two bytes 2C 94. A
// tag whose float is not finite is dropped on receipt (counted), the others
// of the message still count; a list cut short keeps what arrived whole.
class client_user_update_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_CLIENT_USER_UPDATE;
    std::optional<uint8_t> input_action;          // tag 66
    std::optional<uint8_t> input_move;            // tag 67
    std::optional<uint8_t> input_turn;            // tag 68
    std::optional<float> stick_roll;              // tag 69, radians
    std::optional<pitch_yaw> stick;               // tag 65, sent together
    std::optional<pitch_yaw> upper_body;          // tag 71, sent together
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const client_user_update_message&) const = default;
};

// One play object in a snapshot (tag 121). Rotation in degrees.
class object_pose {
public:
    int32_t id = 0;
    float3 position;
    float3 rotation;
    bool operator==(const object_pose&) const = default;
};

// One skater in a snapshot (tag 120): three parts, each position then
// rotation (degrees), in the order upper body, main body, stick.
class skater_pose {
public:
    int32_t player_id = 0;
    float3 upper_body_position;
    float3 upper_body_rotation;
    float3 body_position;
    float3 body_rotation;
    float3 stick_position;
    float3 stick_rotation;
    bool operator==(const skater_pose&) const = default;
};

// 45: the server's clock (receivers ignore it), every play object, every
// skater, the end tag. Written objects first, then skaters. On receipt an
// entry with a float that is not finite is dropped whole (counted); an entry
// cut short is lost but the entries before it are kept (usable); an unknown
// tag byte is skipped alone, as in every property list.
class translation_pack_update_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_TRANSLATION_PACK_UPDATE;
    int32_t server_time = 0;  // milliseconds
    std::vector<object_pose> objects;
    std::vector<skater_pose> skaters;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const translation_pack_update_message&) const = default;
};

// 54: a new game starts; no fields.
class announce_new_game_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_ANNOUNCE_NEW_GAME;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const announce_new_game_message&) const = default;
};

// 70: a processed game action: its id and type, then tag 98 value and tags
// 90..97 param_0..param_7, each written only when not 0 (a field that did not
// arrive is 0). Without id and type the message is not usable; the tags are
// read as far as they go.
class game_action_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_GAME_ACTION;
    int32_t action_id = 0;
    uint8_t type = 0;
    uint8_t value = 0;
    std::array<int32_t, 8> params{};
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const game_action_message&) const = default;
};

// 71: the match clock values that changed for this client, in the order
// 104 state, 100 clock, 103 round, 102 pause time.
class game_update_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_GAME_UPDATE;
    std::optional<int32_t> game_state;
    std::optional<int32_t> game_clock;
    std::optional<int32_t> game_round;
    std::optional<int32_t> game_pause_time;
    bool empty() const { return !game_state && !game_clock && !game_round && !game_pause_time; }
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const game_update_message&) const = default;
};

// 74: the receiver's skater touched this play object with its stick.
class focus_active_object_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_FOCUS_ACTIVE_OBJECT;
    int32_t object_id = 0;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const focus_active_object_message&) const = default;
};
