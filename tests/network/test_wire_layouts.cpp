// Byte-exact layouts of the messages whose order or presence rules are easy
// to get wrong: tag orders, tags written only when set, type-dependent tags.

#include <gtest/gtest.h>

#include <functional>

#include "wire_samples.h"

namespace {

// Serialises a message into a fresh packet and returns all its bytes, starting with the id byte.
// The result of write() is dropped here, so in the table a property that write() refuses shows up
// only as bytes missing from the comparison; the refusal test below checks the return value
// itself.
template <typename M>
std::vector<uint8_t> bytes_of(const M& message)
{
    network_packet p;
    message.write(p);
    return p.data;
}

// One row of the layout table. It has no constructors and its members are public, so rows are
// brace-initialised in declaration order: label, writer, expected bytes. Reordering the members
// breaks every row.
class layout_case {
public:
    const char* what;
    // Held as a function so that the message is built and written inside the loop, under the trace
    // that names the row.
    std::function<std::vector<uint8_t>()> written;
    std::vector<uint8_t> expected;
};

// Builds the same nine properties for every type, so the three container rows differ only in what
// write() leaves out: type 1 loses tags 51 and 52, type 2 keeps everything, type 7 keeps only 11,
// 55 and 56.
environment_object_listing_message container(int32_t type)
{
    // A sender fills in everything it has; the type decides what goes out.
    environment_object_listing_message m;
    m.id = 1;
    // Visible is false on purpose: it must still go out as 56 followed by 0, because being in the
    // list counts, not being non-zero. The colour here is four int32 values, unlike the four
    // single bytes of a team colour.
    m.properties = {{NETWORK_DATA_TYPE_TYPE, type},
                    {NETWORK_DATA_TYPE_POSITION, float3{1, 2, 3}},
                    {NETWORK_DATA_TYPE_SCALE_3D, float3{30, 1, 60}},
                    {NETWORK_DATA_TYPE_THICKNESS, 0.25f},
                    {NETWORK_DATA_TYPE_CORNER_SIZE, 8.0f},
                    {NETWORK_DATA_TYPE_CORNER_SEGMENTS, 6.0f},
                    {NETWORK_DATA_TYPE_COLOR, rgba_i32{10, 20, 30, 40}},
                    {NETWORK_DATA_TYPE_PHYSICAL, true},
                    {NETWORK_DATA_TYPE_VISIBLE, false}};
    return m;
}

// Bytes shared by the three container rows: message id 0x19, object id 1, then tag 11 with the
// type. The type comes first since it decides which tags may follow.
byte_list container_head(int32_t type) { return byte_list().u8(0x19).i32(1).u8(11).i32(type); }

}  // namespace

TEST(wire_layouts, messages_are_written_byte_for_byte)
{
    const std::vector<layout_case> cases = {
        {"team score, team 2 score 3", [] { return bytes_of(score_update_message{2, 3}); },
         {0x49, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03}},
        {"input with nothing new", [] { return bytes_of(client_user_update_message{}); }, {0x2C, 0x94}},
        {"input, every field, in tag order 66 67 68 69 65 71",
         [] {
             // Fields are set in the reverse of wire order, and action, move and turn get 1, 2 and
             // 3, so a swapped pair of tags or values changes the bytes.
             client_user_update_message m;
             m.upper_body = pitch_yaw{0.1f, 0.2f};
             m.stick = pitch_yaw{0.5f, -0.5f};
             m.stick_roll = 0.25f;
             m.input_turn = 3;
             m.input_move = 2;
             m.input_action = 1;
             return bytes_of(m);
         },
         byte_list().u8(0x2C).u8(66).u8(1).u8(67).u8(2).u8(68).u8(3).u8(69).f32(0.25f)
             .u8(65).f32(0.5f).f32(-0.5f).u8(71).f32(0.1f).f32(0.2f).u8(0x94).v},
        {"input, only the stick",
         [] {
             // Fields left unset write neither tag nor value: id, tag 65, two floats and the end
             // byte make 11 bytes.
             client_user_update_message m;
             m.stick = pitch_yaw{1.0f, 2.0f};
             return bytes_of(m);
         },
         byte_list().u8(0x2C).u8(65).f32(1.0f).f32(2.0f).u8(0x94).v},
        {"box container: no corner tags", [] { return bytes_of(container(1)); },
         container_head(1).u8(4).vec3(1, 2, 3).u8(7).vec3(30, 1, 60).u8(50).f32(0.25f)
             .u8(12).i32(10).i32(20).i32(30).i32(40).u8(55).u8(1).u8(56).u8(0).u8(0x94).v},
        {"rounded container: corner size and segments before the colour", [] { return bytes_of(container(2)); },
         container_head(2).u8(4).vec3(1, 2, 3).u8(7).vec3(30, 1, 60).u8(50).f32(0.25f).u8(51).f32(8.0f)
             .u8(52).f32(6.0f).u8(12).i32(10).i32(20).i32(30).i32(40).u8(55).u8(1).u8(56).u8(0).u8(0x94).v},
        {"container of another type: only type, physical, visible", [] { return bytes_of(container(7)); },
         container_head(7).u8(55).u8(1).u8(56).u8(0).u8(0x94).v},
        {"team listing in the order 1 2 30 36 34 35 33 32 31, whatever order it was filled in",
         [] {
             team_listing_message m;
             m.id = 2;
             const uint8_t colour_tags[] = {31, 32, 33, 34, 35, 36};
             for (uint8_t tag : colour_tags) {
                 property colour;
                 colour.tag = tag;
                 // The red channel repeats the tag, so each colour reads as its tag twice, such as
                 // 36 36 0 0 255, and a value written under the wrong tag is caught.
                 colour.value = rgba_u8{tag, 0, 0, 255};
                 m.properties.push_back(colour);
             }
             m.properties.push_back({NETWORK_DATA_TYPE_TEAM_SCORE, int32_t{4}});
             m.properties.push_back({NETWORK_DATA_TYPE_ABBREVIATION, std::wstring(L"B")});
             m.properties.push_back({NETWORK_DATA_TYPE_NAME, std::wstring(L"Blue")});
             return bytes_of(m);
         },
         byte_list().u8(0x14).i32(2).u8(1).wide(L"Blue").u8(2).wide(L"B").u8(30).i32(4)
             .u8(36).u8(36).u8(0).u8(0).u8(255).u8(34).u8(34).u8(0).u8(0).u8(255)
             .u8(35).u8(35).u8(0).u8(0).u8(255).u8(33).u8(33).u8(0).u8(0).u8(255)
             .u8(32).u8(32).u8(0).u8(0).u8(255).u8(31).u8(31).u8(0).u8(0).u8(255).u8(0x94).v},
        {"game action: zero value and parameters are left out",
         [] {
             // A parameter's tag is 90 plus its index: params[1] = 5 goes out under 91 and
             // params[7] = -1 under 97. Only zero is skipped; negative values are sent.
             game_action_message m;
             m.action_id = 7;
             m.type = 2;
             m.params = {0, 5, 0, 0, 0, 0, 0, -1};
             return bytes_of(m);
         },
         byte_list().u8(0x46).i32(7).u8(2).u8(91).i32(5).u8(97).i32(-1).u8(0x94).v},
        {"game action: value under 98 before the parameters",
         [] {
             // The value is one byte after tag 98, while each parameter is an int32. Tag 98 comes
             // first although its number is higher than 90.
             game_action_message m;
             m.action_id = 8;
             m.type = 1;
             m.value = 3;
             m.params[0] = 2;
             return bytes_of(m);
         },
         byte_list().u8(0x46).i32(8).u8(1).u8(98).u8(3).u8(90).i32(2).u8(0x94).v},
        {"clock: all four in the order 104 100 103 102",
         [] { return bytes_of(game_update_message{0, 300, 2, 5}); },
         byte_list().u8(0x47).u8(104).i32(0).u8(100).i32(300).u8(103).i32(2).u8(102).i32(5).u8(0x94).v},
        {"clock: only what changed",
         [] {
             game_update_message m;
             // A clock field is sent because it was set, not because it is non-zero: the row above
             // sends 0 under tag 104, whereas here the three unset fields leave no bytes.
             m.game_clock = 299;
             return bytes_of(m);
         },
         byte_list().u8(0x47).u8(100).i32(299).u8(0x94).v},
        {"snapshot: time, objects, skaters (upper body, body, stick), end",
         [] {
             translation_pack_update_message m;
             m.server_time = 1000;
             // Skaters are filled before objects, yet the objects must come out first. The numbers
             // 1 to 18 are all different, so any exchange among the six vectors shows.
             m.skaters = {{7, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}}};
             m.objects = {{9, {0.5f, 0.1f, -2}, {0, 90, 0}}};
             return bytes_of(m);
         },
         byte_list().u8(0x2D).i32(1000).u8(121).i32(9).vec3(0.5f, 0.1f, -2).vec3(0, 90, 0)
             .u8(120).i32(7).vec3(1, 2, 3).vec3(4, 5, 6).vec3(7, 8, 9).vec3(10, 11, 12).vec3(13, 14, 15)
             .vec3(16, 17, 18).u8(0x94).v},
        {"statistics: every value is written, even past 20",
         [] { return bytes_of(statistic_update_message{4, std::vector<float>(21, 1.0f)}); },
         [] {
             // The repeated floats need a loop, so this lambda is called on the spot while the
             // table is built. The count field must say 21, matching the values; the limit of 20
             // belongs to the receiver.
             byte_list b;
             b.u8(0x48).i32(4).i32(21);
             for (int i = 0; i < 21; ++i) b.f32(1.0f);
             return b.v;
         }()},
        {"chat from the server", [] { return bytes_of(chat_to_client_message{0, 0, L"Hi"}); },
         byte_list().u8(0x5A).i32(0).u8(0).wide(L"Hi").v},
        {"chat to the server", [] { return bytes_of(chat_to_server_message{L"Hi"}); },
         byte_list().u8(0x5A).wide(L"Hi").v},
        {"identification", [] { return bytes_of(supply_identification_message{100023, "Ann", -1}); },
         byte_list().u8(0x0B).i32(100023).text("Ann").i32(-1).v},
        {"client listing without team, position or skater",
         [] {
             client_listing_message m;
             m.id = 3;
             // Client names travel as narrow text, whereas team names are wide, so the value has
             // to be a std::string here.
             m.properties = {{NETWORK_DATA_TYPE_NAME, std::string("Bot 1")}};
             return bytes_of(m);
         },
         byte_list().u8(0x1C).i32(3).u8(1).text("Bot 1").u8(0x94).v},
        {"engine options in the order 113 114 115 116",
         [] { return bytes_of(engine_options_message{true, false, true, true}); },
         byte_list().u8(0x42).u8(113).u8(1).u8(114).u8(0).u8(115).u8(1).u8(116).u8(1).u8(0x94).v},
        {"map size", [] { return bytes_of(server_map_size_message{60.0f, 30.0f}); },
         byte_list().u8(0x3F).f32(60.0f).f32(30.0f).v},
        {"tick rate", [] { return bytes_of(server_tick_rate_message{30}); }, {0x40, 30}},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.written(), c.expected);
    }
}

// A refused property makes write() return false but does not abort it: the tag and value are left
// out together, and the rest of the list and the end byte still follow, so the packet stays
// readable.
TEST(wire_layouts, a_listing_refuses_to_write_what_it_cannot_carry)
{
    net_listing_message net;
    net.id = 1;
    // A net's type is one byte; an int32 here would shift every later field.
    net.properties = {{NETWORK_DATA_TYPE_TYPE, int32_t{0}}, {NETWORK_DATA_TYPE_RADIUS, 0.1f}};
    network_packet p;
    EXPECT_FALSE(net.write(p));
    // Tag 11 is absent altogether; the radius after it is still written under 53.
    EXPECT_EQ(p.data, byte_list().u8(0x17).i32(1).u8(53).f32(0.1f).u8(0x94).v);

    // Rotation of a play object is accepted on receipt but never sent.
    active_object_listing_message object;
    object.id = 2;
    object.properties = {{NETWORK_DATA_TYPE_ROTATION, float3{1, 2, 3}}};
    network_packet q;
    EXPECT_FALSE(object.write(q));
    // With its only property refused, the listing is still a complete message with an empty list:
    // id byte, int32 id, end byte.
    EXPECT_EQ(q.data, byte_list().u8(0x18).i32(2).u8(0x94).v);

    // Index 0 is the type entry from the list above. Changing only its value from int32 to uint8
    // turns the refusal into success, which shows that the value's type was the cause, not the
    // tag.
    net.properties[0].value = uint8_t{0};
    network_packet r;
    EXPECT_TRUE(net.write(r));
}
