/*
 * Turns the messages of a running game into packet bytes and back. Messages with a fixed layout
 * stream their fields in one order and report the packet's validity; those with optional fields
 * write tag and value pairs closed by an end tag, and read them through a schema that gives the
 * kind of value behind a tag. The pose snapshot decodes its entries in a callback, since one entry
 * holds many values. Untagged values carry no names, so a write and its matching read must change
 * together.
 */
#include "network/network_messages_play.h"

#include <cmath>

namespace {

network_packet& operator<<(network_packet& packet, const float3& v) { return packet << v.x << v.y << v.z; }
// With 8 bytes left, x and y are stored and z fails, so v can be half updated; test the packet
// before using it.
network_packet& operator>>(network_packet& packet, float3& v) { return packet >> v.x >> v.y >> v.z; }

bool finite(const float3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The kind must agree with the std::get type used for that tag in read(), because std::get throws
// when the stored type differs.
constexpr tag_schema input_schema[] = {
    {NETWORK_DATA_TYPE_PLAYER_LEG_STATE, value_kind::u8},
    {NETWORK_DATA_TYPE_PLAYER_MOVEMENT_STATE, value_kind::u8},
    {NETWORK_DATA_TYPE_PLAYER_TURNING_STATE, value_kind::u8},
    {NETWORK_DATA_TYPE_PLAYER_STICK_ANGLE, value_kind::f32},
    {NETWORK_DATA_TYPE_PLAYER_STICK_ROTATION, value_kind::f32_pair},
    {NETWORK_DATA_TYPE_PLAYER_BODY_ROTATION, value_kind::f32_pair},
};

// Tag 98 then 90..97, in the order written.
constexpr uint8_t action_param_tags[8] = {
    NETWORK_DATA_TYPE_GAME_ACTION_INT_1,   NETWORK_DATA_TYPE_GAME_ACTION_INT_2,
    NETWORK_DATA_TYPE_GAME_ACTION_INT_3,   NETWORK_DATA_TYPE_GAME_ACTION_INT_4,
    NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_1, NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_2,
    NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_3, NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_4,
};

// The FLOAT tags are i32 too, because all eight params are int32_t and write() sends them as
// integers.
constexpr tag_schema action_schema[] = {
    {NETWORK_DATA_TYPE_GAME_ACTION_SUB_TYPE, value_kind::u8},
    {NETWORK_DATA_TYPE_GAME_ACTION_INT_1, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_ACTION_INT_2, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_ACTION_INT_3, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_ACTION_INT_4, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_1, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_2, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_3, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_4, value_kind::i32},
};

constexpr tag_schema clock_schema[] = {
    {NETWORK_DATA_TYPE_GAME_UPDATE_STATE, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_UPDATE_CLOCK, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_UPDATE_ROUND, value_kind::i32},
    {NETWORK_DATA_TYPE_GAME_UPDATE_PAUSE_TIME, value_kind::i32},
};

}  // namespace

void active_object_remove_message::write(network_packet& packet) const { packet << message_id << object_id; }

read_result active_object_remove_message::read(network_packet& packet)
{
    packet >> object_id;
    return read_result::fixed(packet.valid);
}

// A field that is set goes out even when it holds 0. With just input_turn = 3 the bytes are 2C 44
// 03 94: id 44, tag 68, the value, the end tag.
void client_user_update_message::write(network_packet& packet) const
{
    packet << message_id;
    if (input_action) packet << NETWORK_DATA_TYPE_PLAYER_LEG_STATE << *input_action;
    if (input_move) packet << NETWORK_DATA_TYPE_PLAYER_MOVEMENT_STATE << *input_move;
    if (input_turn) packet << NETWORK_DATA_TYPE_PLAYER_TURNING_STATE << *input_turn;
    if (stick_roll) packet << NETWORK_DATA_TYPE_PLAYER_STICK_ANGLE << *stick_roll;
    if (stick) packet << NETWORK_DATA_TYPE_PLAYER_STICK_ROTATION << stick->pitch << stick->yaw;
    if (upper_body) packet << NETWORK_DATA_TYPE_PLAYER_BODY_ROTATION << upper_body->pitch << upper_body->yaw;
    packet << NETWORK_DATA_END;
}

read_result client_user_update_message::read(network_packet& packet)
{
    *this = {};
    std::vector<property> list;
    const read_result result = read_property_list(packet, input_schema, list);
    // The collected fields are stored whatever the result says, so a list that ended early still
    // delivers them. If the list holds a tag twice, the later value wins.
    for (const property& p : list) {
        switch (p.tag) {
        case NETWORK_DATA_TYPE_PLAYER_LEG_STATE: input_action = std::get<uint8_t>(p.value); break;
        case NETWORK_DATA_TYPE_PLAYER_MOVEMENT_STATE: input_move = std::get<uint8_t>(p.value); break;
        case NETWORK_DATA_TYPE_PLAYER_TURNING_STATE: input_turn = std::get<uint8_t>(p.value); break;
        case NETWORK_DATA_TYPE_PLAYER_STICK_ANGLE: stick_roll = std::get<float>(p.value); break;
        case NETWORK_DATA_TYPE_PLAYER_STICK_ROTATION: stick = std::get<pitch_yaw>(p.value); break;
        case NETWORK_DATA_TYPE_PLAYER_BODY_ROTATION: upper_body = std::get<pitch_yaw>(p.value); break;
        default: break;
        }
    }
    return result;
}

// An object entry takes 29 bytes (tag, id, two vectors) and a skater entry 77 (tag, id, six
// vectors), so 2 objects and 1 skater give 1 + 4 + 58 + 77 + 1 = 141 bytes.
void translation_pack_update_message::write(network_packet& packet) const
{
    packet << message_id << server_time;
    for (const object_pose& o : objects)
        packet << NETWORK_DATA_TYPE_TRANSLATION_TYPE_ACTIVE_OBJECT << o.id << o.position << o.rotation;
    for (const skater_pose& s : skaters)
        packet << NETWORK_DATA_TYPE_TRANSLATION_TYPE_PLAYER << s.player_id << s.upper_body_position
               << s.upper_body_rotation << s.body_position << s.body_rotation << s.stick_position
               << s.stick_rotation;
    packet << NETWORK_DATA_END;
}

read_result translation_pack_update_message::read(network_packet& packet)
{
    // Cleared before the first read, so a reused message holds no poses of an earlier snapshot
    // even when the clock is missing.
    objects.clear();
    skaters.clear();
    packet >> server_time;
    if (!packet) return read_result::fixed(false);
    // The callback gets the tag, consumes that entry's values and returns false when the packet
    // ran out in the middle of them.
    return read_tagged_list(packet, [this, &packet](uint8_t tag, read_result& result) {
        if (tag == NETWORK_DATA_TYPE_TRANSLATION_TYPE_ACTIVE_OBJECT) {
            object_pose o;
            packet >> o.id >> o.position >> o.rotation;
            if (!packet) return false;
            // Tested after the whole entry is read: its bytes are consumed even if it is dropped,
            // and the next byte is again a tag.
            if (finite(o.position) && finite(o.rotation)) objects.push_back(o);
            else ++result.dropped;
        } else if (tag == NETWORK_DATA_TYPE_TRANSLATION_TYPE_PLAYER) {
            skater_pose s;
            packet >> s.player_id >> s.upper_body_position >> s.upper_body_rotation >> s.body_position >>
                s.body_rotation >> s.stick_position >> s.stick_rotation;
            if (!packet) return false;
            if (finite(s.upper_body_position) && finite(s.upper_body_rotation) && finite(s.body_position) &&
                finite(s.body_rotation) && finite(s.stick_position) && finite(s.stick_rotation))
                skaters.push_back(s);
            else ++result.dropped;
        }
        // Any other byte: skipped alone, the next one is read as a tag.
        return true;
    });
}

void announce_new_game_message::write(network_packet& packet) const { packet << message_id; }
read_result announce_new_game_message::read(network_packet&) { return {}; }

// Zeros are left out and come back from the reader's reset. If params[2] = 5 is the one nonzero
// field of value and params, tag 92, 00 00 00 05 and the end tag follow the type: 12 bytes in all.
void game_action_message::write(network_packet& packet) const
{
    packet << message_id << action_id << type;
    if (value != 0) packet << NETWORK_DATA_TYPE_GAME_ACTION_SUB_TYPE << value;
    for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i] != 0) packet << action_param_tags[i] << params[i];
    packet << NETWORK_DATA_END;
}

read_result game_action_message::read(network_packet& packet)
{
    *this = {};
    packet >> action_id >> type;
    if (!packet) return read_result::fixed(false);
    std::vector<property> list;
    const read_result result = read_property_list(packet, action_schema, list);
    for (const property& p : list) {
        if (p.tag == NETWORK_DATA_TYPE_GAME_ACTION_SUB_TYPE) {
            value = std::get<uint8_t>(p.value);
            continue;
        }
        // The index in action_param_tags is also the index in params, so the table's order must
        // follow the array.
        for (std::size_t i = 0; i < params.size(); ++i)
            if (p.tag == action_param_tags[i]) params[i] = std::get<int32_t>(p.value);
    }
    return result;
}

void game_update_message::write(network_packet& packet) const
{
    packet << message_id;
    // An unset value sends no tag, which lets the receiver tell "unchanged" from a value of 0.
    if (game_state) packet << NETWORK_DATA_TYPE_GAME_UPDATE_STATE << *game_state;
    if (game_clock) packet << NETWORK_DATA_TYPE_GAME_UPDATE_CLOCK << *game_clock;
    if (game_round) packet << NETWORK_DATA_TYPE_GAME_UPDATE_ROUND << *game_round;
    if (game_pause_time) packet << NETWORK_DATA_TYPE_GAME_UPDATE_PAUSE_TIME << *game_pause_time;
    packet << NETWORK_DATA_END;
}

read_result game_update_message::read(network_packet& packet)
{
    *this = {};
    std::vector<property> list;
    const read_result result = read_property_list(packet, clock_schema, list);
    for (const property& p : list) {
        // Works ahead of the switch because clock_schema declares i32 for all its tags; a tag of
        // another kind would throw here.
        const int32_t v = std::get<int32_t>(p.value);
        switch (p.tag) {
        case NETWORK_DATA_TYPE_GAME_UPDATE_STATE: game_state = v; break;
        case NETWORK_DATA_TYPE_GAME_UPDATE_CLOCK: game_clock = v; break;
        case NETWORK_DATA_TYPE_GAME_UPDATE_ROUND: game_round = v; break;
        case NETWORK_DATA_TYPE_GAME_UPDATE_PAUSE_TIME: game_pause_time = v; break;
        default: break;
        }
    }
    return result;
}

void focus_active_object_message::write(network_packet& packet) const { packet << message_id << object_id; }

read_result focus_active_object_message::read(network_packet& packet)
{
    // With fewer than four bytes left, object_id keeps its old value and the result reports the
    // failure.
    packet >> object_id;
    return read_result::fixed(packet.valid);
}
