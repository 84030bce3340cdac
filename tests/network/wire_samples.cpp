/*
 * Builds an encoded example for each row of the message table and gives tests ways to decode bytes
 * and inspect the outcome. Expanding the table picks a fill_sample overload by message type,
 * writes the filled message into a packet and keeps the packet's bytes. Such bytes can go back
 * through dispatch_message, either to be written out again or to be searched for floats that are
 * not finite. byte_list encodes values by itself, so expected bytes can be spelled out without a
 * packet.
 */
#include "wire_samples.h"

#include <cmath>
#include <cstring>
#include <type_traits>

// Listing samples carry each tag once, in the order a sender writes them, so
// that reading one back gives the same property list.
void fill_sample(request_identification_message&) {}
void fill_sample(supply_identification_message& m) { m = {100023, "Skater", 1}; }
void fill_sample(confirm_identification_message& m) { m.client_id = 4; }
void fill_sample(invalid_version_message& m) { m.build = 100024; }
void fill_sample(server_name_message& m) { m.server_name = "Korvane rink"; }
void fill_sample(server_motd_message& m) { m.server_motd = "Play fair"; }
void fill_sample(server_mod_message& m) { m.mod = "default"; }
// Width and height differ, so exchanging the two fields would change the encoded bytes.
void fill_sample(server_map_size_message& m) { m.map_width = 60.0f; m.map_height = 30.5f; }
void fill_sample(server_tick_rate_message& m) { m.tick_rate = 30; }
// A message with nothing to fill still needs a body here: all_wire_samples calls fill_sample for
// each row, and the header only declares the overloads.
void fill_sample(server_clear_mod_message&) {}
void fill_sample(engine_options_message& m)
{
    m.fullbright_players = true;
    m.fullbright_nets = false;
    m.shadows_tool = true;
    m.textured_active_object_shadows = false;
}
void fill_sample(team_listing_message& m)
{
    m.id = 2;
    // The explicit types fix what each property holds. The colour channels run from 1 to 24
    // without a repeat, so a swapped channel or a swapped garment shows up in a comparison.
    m.properties = {{NETWORK_DATA_TYPE_NAME, std::wstring(L"Red")},
                    {NETWORK_DATA_TYPE_ABBREVIATION, std::wstring(L"RD")},
                    {NETWORK_DATA_TYPE_TEAM_SCORE, int32_t{3}},
                    {NETWORK_DATA_TYPE_TEAM_COLOR_NET, rgba_u8{1, 2, 3, 4}},
                    {NETWORK_DATA_TYPE_TEAM_COLOR_GLOVES, rgba_u8{5, 6, 7, 8}},
                    {NETWORK_DATA_TYPE_TEAM_COLOR_HAT, rgba_u8{9, 10, 11, 12}},
                    {NETWORK_DATA_TYPE_TEAM_COLOR_PANTS, rgba_u8{13, 14, 15, 16}},
                    {NETWORK_DATA_TYPE_TEAM_COLOR_SHIRT, rgba_u8{17, 18, 19, 20}},
                    {NETWORK_DATA_TYPE_TEAM_COLOR_STICK, rgba_u8{21, 22, 23, 24}}};
}
void fill_sample(position_listing_message& m)
{
    m.id = 3;
    m.properties = {{NETWORK_DATA_TYPE_NAME, std::wstring(L"Goalie")},
                    {NETWORK_DATA_TYPE_ABBREVIATION, std::wstring(L"G")}};
}
void fill_sample(statistic_listing_message& m)
{
    m.id = 1;
    m.properties = {{NETWORK_DATA_TYPE_NAME, std::wstring(L"Goals")},
                    {NETWORK_DATA_TYPE_ABBREVIATION, std::wstring(L"GL")}};
}
void fill_sample(net_listing_message& m)
{
    m.id = 5;
    // The C++ type belongs to the tag and the message together: TYPE is a uint8_t here and for
    // game objects, but an int32_t for active and environment objects.
    m.properties = {{NETWORK_DATA_TYPE_TYPE, uint8_t{0}},
                    {NETWORK_DATA_TYPE_TEAM_ID, int32_t{2}},
                    {NETWORK_DATA_TYPE_RADIUS, 0.05f},
                    {NETWORK_DATA_TYPE_POSITION, float3{0.0f, 0.0f, 26.0f}},
                    {NETWORK_DATA_TYPE_ROTATION, float3{0.0f, 3.14159f, 0.0f}},
                    {NETWORK_DATA_TYPE_SIZE_3D, float3{1.8f, 1.2f, 1.0f}}};
}
void fill_sample(active_object_listing_message& m)
{
    m.id = 9;
    // LENGTH is an int32_t in this listing, while the game object listing gives the same tag a
    // float.
    m.properties = {{NETWORK_DATA_TYPE_TYPE, int32_t{4}},
                    {NETWORK_DATA_TYPE_LENGTH, int32_t{1}},
                    {NETWORK_DATA_TYPE_RADIUS, 0.0762f},
                    {NETWORK_DATA_TYPE_MASS, 0.17f},
                    {NETWORK_DATA_TYPE_POSITION, float3{0.0f, 0.5f, 0.0f}},
                    {NETWORK_DATA_TYPE_SIZE_3D, float3{0.0f, 0.0f, 0.0f}}};
}
void fill_sample(environment_object_listing_message& m)
{
    m.id = 1;
    m.properties = {{NETWORK_DATA_TYPE_TYPE, int32_t{2}},
                    {NETWORK_DATA_TYPE_POSITION, float3{0.0f, 0.0f, 0.0f}},
                    {NETWORK_DATA_TYPE_SCALE_3D, float3{30.0f, 1.2f, 60.0f}},
                    {NETWORK_DATA_TYPE_THICKNESS, 0.2f},
                    {NETWORK_DATA_TYPE_CORNER_SIZE, 8.5f},
                    {NETWORK_DATA_TYPE_CORNER_SEGMENTS, 12.0f},
                    {NETWORK_DATA_TYPE_COLOR, rgba_i32{255, 255, 255, 128}},
                    {NETWORK_DATA_TYPE_PHYSICAL, true},
                    {NETWORK_DATA_TYPE_VISIBLE, true}};
}
void fill_sample(game_object_listing_message& m)
{
    m.id = 12;
    m.properties = {{NETWORK_DATA_TYPE_TYPE, uint8_t{1}},
                    {NETWORK_DATA_TYPE_RADIUS, 1.0f},
                    {NETWORK_DATA_TYPE_LENGTH, 2.0f},
                    {NETWORK_DATA_TYPE_MASS, -1.0f},
                    {NETWORK_DATA_TYPE_POSITION, float3{1.0f, 2.0f, 3.0f}},
                    {NETWORK_DATA_TYPE_ROTATION, float3{0.0f, 90.0f, 0.0f}},
                    {NETWORK_DATA_TYPE_SCALE_3D, float3{1.0f, 1.0f, 1.0f}},
                    {NETWORK_DATA_TYPE_SIZE_3D, float3{4.0f, 5.0f, 6.0f}},
                    {NETWORK_DATA_TYPE_COLOR, rgba_f32{255.0f, 128.0f, 0.0f, 255.0f}},
                    {NETWORK_DATA_TYPE_SHININESS, 20.0f},
                    {NETWORK_DATA_TYPE_MESH, std::string("stands.b3d")},
                    {NETWORK_DATA_TYPE_TEXTURE, std::string("stands.png")},
                    {NETWORK_DATA_TYPE_SHADOWS, true},
                    {NETWORK_DATA_TYPE_FLIPPED, false},
                    {NETWORK_DATA_TYPE_FULLBRIGHT, true},
                    {NETWORK_DATA_TYPE_MATERIAL_TYPE, int32_t{3}},
                    {NETWORK_DATA_TYPE_LIGHT_RADIUS, 50.0f},
                    {NETWORK_DATA_TYPE_LIGHT_CAST_SHADOWS, uint8_t{1}},
                    {NETWORK_DATA_TYPE_LIGHT_TYPE, uint8_t{2}}};
}
void fill_sample(client_listing_message& m)
{
    m.id = 4;
    // The name is a narrow string here, unlike the wide names of the team, position and statistic
    // listings.
    m.properties = {{NETWORK_DATA_TYPE_NAME, std::string("Skater")},
                    {NETWORK_DATA_TYPE_TEAM_ID, int32_t{1}},
                    {NETWORK_DATA_TYPE_POSITION_ID, int32_t{2}},
                    {NETWORK_DATA_TYPE_PLAYER_ID, int32_t{7}}};
}
void fill_sample(client_connected_message& m) { m = {4, "Skater"}; }
void fill_sample(client_disconnected_message& m) { m.client_id = 4; }
void fill_sample(request_enter_gameplay_message& m) { m = {1, 2}; }
void fill_sample(announce_enter_gameplay_message& m) { m = {4, 7, 1, 2}; }
void fill_sample(request_leave_gameplay_message&) {}
void fill_sample(announce_leave_gameplay_message& m) { m.client_id = 4; }
void fill_sample(statistic_update_message& m) { m = {4, {1.0f, 0.0f, 2.5f}}; }
void fill_sample(score_update_message& m) { m = {2, 3}; }
void fill_sample(chat_to_server_message& m) { m.text = L"hello"; }
void fill_sample(chat_to_client_message& m) { m = {4, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NORMAL, L"hello"}; }
void fill_sample(active_object_remove_message& m) { m.object_id = 9; }
void fill_sample(client_user_update_message& m)
{
    m.input_action = 1;
    m.input_move = 2;
    m.input_turn = 3;
    // The stick and upper body fields can be absent, as the tests in non_finite show. Assigning
    // them makes them present, so the example covers the longer form of the message.
    m.stick_roll = 0.25f;
    m.stick = pitch_yaw{0.5f, -0.5f};
    m.upper_body = pitch_yaw{0.1f, 0.2f};
}
void fill_sample(translation_pack_update_message& m)
{
    m.server_time = 123456;
    m.objects = {{9, {0.0f, 0.1f, 2.0f}, {0.0f, 45.0f, 0.0f}}};
    // One skater with id 7, whose six vectors count from 1 to 18 so that no two components are
    // alike.
    m.skaters = {{7, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}}};
}
void fill_sample(announce_new_game_message&) {}
void fill_sample(game_action_message& m)
{
    m.action_id = 11;
    m.type = 2;
    m.value = 3;
    // Eight parameters, with a negative one among them so that the sign has to survive the trip as
    // well.
    m.params = {1, 0, -2, 0, 1, 5, 6, 7};
}
void fill_sample(game_update_message& m)
{
    m.game_state = 0;
    m.game_clock = 300;
    m.game_round = 1;
    m.game_pause_time = 0;
}
void fill_sample(focus_active_object_message& m) { m.object_id = 9; }

namespace {

// Catches NaN as well as both infinities.
bool bad(float f) { return !std::isfinite(f); }
bool bad(const float3& v) { return bad(v.x) || bad(v.y) || bad(v.z); }

bool non_finite(const client_user_update_message& m)
{
    // Each presence test must come before its dereference, since reading an empty optional is
    // undefined. An absent field counts as finite.
    return (m.stick_roll && bad(*m.stick_roll)) || (m.stick && (bad(m.stick->pitch) || bad(m.stick->yaw))) ||
           (m.upper_body && (bad(m.upper_body->pitch) || bad(m.upper_body->yaw)));
}
bool non_finite(const translation_pack_update_message& m)
{
    // The first bad vector ends the search; an update with no objects and no skaters gives false.
    for (const object_pose& o : m.objects)
        if (bad(o.position) || bad(o.rotation)) return true;
    for (const skater_pose& s : m.skaters)
        if (bad(s.upper_body_position) || bad(s.upper_body_rotation) || bad(s.body_position) ||
            bad(s.body_rotation) || bad(s.stick_position) || bad(s.stick_rotation))
            return true;
    return false;
}
bool non_finite(const server_map_size_message& m) { return bad(m.map_width) || bad(m.map_height); }
template <typename M>
bool non_finite(const M& m)
{
    // The branch is discarded at compile time for messages without a properties member, which then
    // give false. A message type that keeps floats elsewhere is examined only if it has its own
    // overload above, which overload resolution prefers to this template.
    if constexpr (requires { m.properties; }) {
        for (const property& p : m.properties)
            if (!value_finite(p.value)) return true;
    }
    return false;
}

}  // namespace

std::vector<wire_sample> all_wire_samples()
{
    std::vector<wire_sample> out;
// The braces give each row its own message and packet, so the names m and p can repeat and no
// bytes carry over from the row before. Direction goes into the lookup along with the id, while
// channel and delivery are not used here.
#define MESSAGE(id_, name_, direction_, channel_, delivery_)                  \
    {                                                                          \
        name_##_message m;                                                     \
        fill_sample(m);                                                               \
        network_packet p;                                                      \
        m.write(p);                                                            \
        out.push_back({find_message(id_, message_direction::direction_), p.data}); \
    }
#include "network/network_messages.inl"
#undef MESSAGE
    return out;
}

std::vector<uint8_t> read_and_rewrite(const std::vector<uint8_t>& bytes, message_direction direction,
                                      read_result* result)
{
    network_packet in;
    in.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    network_packet out;
    // The generic lambda is compiled for each message type the dispatcher passes, so each needs a
    // write method. If it is not called, the returned bytes stay empty and *result keeps its old
    // value.
    dispatch_message(in, direction, [&](const auto& message, const read_result& r) {
        message.write(out);
        if (result) *result = r;
    });
    return out.data;
}

bool holds_non_finite(const std::vector<uint8_t>& bytes, message_direction direction)
{
    network_packet in;
    in.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    bool found = false;
    dispatch_message(in, direction, [&](const auto& message, const read_result& r) {
        // The message is examined only when the read was usable. False can therefore also mean
        // that the bytes were rejected or never dispatched, not just that the floats were finite.
        if (r.usable) found = non_finite(message);
    });
    return found;
}

byte_list& byte_list::u8(int b)
{
    // Keeps the low eight bits, so -1 becomes 255 and 256 becomes 0.
    v.push_back(static_cast<uint8_t>(b));
    return *this;
}

byte_list& byte_list::i32(int32_t x)
{
    // Highest byte first. Going through unsigned keeps the bit pattern of negative values: 100023
    // gives 00 01 86 B7, and -2 gives FF FF FF FE.
    const uint32_t u = static_cast<uint32_t>(x);
    for (int shift = 24; shift >= 0; shift -= 8) v.push_back(static_cast<uint8_t>(u >> shift));
    return *this;
}

byte_list& byte_list::f32(float f)
{
    uint32_t u = 0;
    // Copying the bits avoids a numeric conversion. They then go out lowest byte first, the
    // reverse of i32: 30.5f is 41F40000 in hex and gives 00 00 F4 41.
    std::memcpy(&u, &f, 4);
    for (int shift = 0; shift < 32; shift += 8) v.push_back(static_cast<uint8_t>(u >> shift));
    return *this;
}

byte_list& byte_list::text(const std::string& s)
{
    // The prefix counts bytes and no terminator follows, so "Skater" takes 4 + 6 = 10 bytes.
    i32(static_cast<int32_t>(s.size()));
    v.insert(v.end(), s.begin(), s.end());
    return *this;
}

byte_list& byte_list::wide(const std::wstring& s)
{
    i32(static_cast<int32_t>(s.size()));
    // Each wchar_t widens to four bytes, highest first, while the prefix counts characters rather
    // than bytes: L"hello" has the prefix 5 and takes 4 + 5 x 4 = 24 bytes.
    for (wchar_t c : s) i32(static_cast<int32_t>(c));
    return *this;
}
