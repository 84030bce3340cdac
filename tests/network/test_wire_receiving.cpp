// What a receiver makes of bytes that are short, odd or hostile: cut lists,
// unknown tags, floats that are not finite, counts, names and file names.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "wire_samples.h"

namespace {

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
constexpr float inf_value = std::numeric_limits<float>::infinity();

network_packet packet_after_id(const std::vector<uint8_t>& bytes)
{
    network_packet p;
    p.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    uint8_t id = 0;
    p >> id;
    return p;
}

template <typename M>
read_result read_into(M& message, const std::vector<uint8_t>& bytes)
{
    network_packet p = packet_after_id(bytes);
    return message.read(p);
}

}  // namespace

TEST(wire_receiving, a_listing_cut_short_is_read_as_far_as_it_goes)
{
    team_listing_message team;
    read_result r = read_into(team, byte_list().u8(0x14).i32(2).v);
    EXPECT_TRUE(r.usable);
    EXPECT_EQ(r.status, read_status::cut_short);
    EXPECT_EQ(team.id, 2);
    EXPECT_TRUE(team.properties.empty());

    // Cut inside the score: the name before it stays, the half score is lost.
    std::vector<uint8_t> bytes = byte_list().u8(0x14).i32(2).u8(1).wide(L"Red").u8(30).v;
    bytes.push_back(0x00);
    bytes.push_back(0x00);
    r = read_into(team, bytes);
    EXPECT_TRUE(r.usable);
    ASSERT_EQ(team.properties.size(), 1u);
    EXPECT_EQ(team.properties[0].value, property_value(std::wstring(L"Red")));

    // Without its id a listing names nothing.
    r = read_into(team, byte_list().u8(0x14).u8(0).u8(0).v);
    EXPECT_FALSE(r.usable);
}

TEST(wire_receiving, an_unknown_tag_skips_one_byte_only)
{
    // 0x03 is named but carried by no listing; 0xC8 is no tag at all. Each is
    // skipped alone and the next byte is read as a tag, so the 30 that
    // follows 0xC8 is read as the score tag.
    team_listing_message team;
    const read_result r = read_into(
        team, byte_list().u8(0x14).i32(2).u8(0x03).u8(1).wide(L"A").u8(0xC8).u8(30).i32(5).u8(0x94).v);
    EXPECT_EQ(r.status, read_status::ok);
    ASSERT_EQ(team.properties.size(), 2u);
    EXPECT_EQ(team.properties[0].tag, NETWORK_DATA_TYPE_NAME);
    EXPECT_EQ(team.properties[1].value, property_value(int32_t{5}));

    // The same rule between snapshot entries.
    translation_pack_update_message snap;
    read_into(snap, byte_list().u8(0x2D).i32(0).u8(0x07).u8(121).i32(9).vec3(1, 2, 3).vec3(0, 0, 0).u8(0x94).v);
    ASSERT_EQ(snap.objects.size(), 1u);
    EXPECT_EQ(snap.objects[0].id, 9);
}

TEST(wire_receiving, properties_keep_the_order_they_arrived_in)
{
    // Two stick colours make two colours on the receiver, in this order; a
    // client listing naming its skater before its team is applied that way.
    team_listing_message team;
    read_into(team, byte_list().u8(0x14).i32(1).u8(31).u8(1).u8(1).u8(1).u8(1).u8(30).i32(2)
                        .u8(31).u8(2).u8(2).u8(2).u8(2).u8(0x94).v);
    ASSERT_EQ(team.properties.size(), 3u);
    EXPECT_EQ(team.properties[0].value, property_value(rgba_u8{1, 1, 1, 1}));
    EXPECT_EQ(team.properties[2].value, property_value(rgba_u8{2, 2, 2, 2}));

    client_listing_message c;
    read_into(c, byte_list().u8(0x1C).i32(4).u8(22).i32(7).u8(20).i32(1).u8(21).i32(2).u8(0x94).v);
    ASSERT_EQ(c.properties.size(), 3u);
    EXPECT_EQ(c.properties[0].tag, NETWORK_DATA_TYPE_PLAYER_ID);
    EXPECT_EQ(c.properties[2].tag, NETWORK_DATA_TYPE_POSITION_ID);
}

TEST(wire_receiving, floats_that_are_not_finite_are_dropped)
{
    {  // input: that tag goes, the others stay
        client_user_update_message m;
        const read_result r = read_into(m, byte_list().u8(0x2C).u8(66).u8(1).u8(69).f32(nan_value)
                                               .u8(65).f32(0.5f).f32(inf_value).u8(71).f32(0.1f).f32(0.2f)
                                               .u8(0x94).v);
        EXPECT_EQ(r.status, read_status::ok);
        EXPECT_TRUE(r.usable);
        EXPECT_EQ(r.dropped, 2u);
        EXPECT_EQ(m.input_action, uint8_t{1});
        EXPECT_FALSE(m.stick_roll);
        EXPECT_FALSE(m.stick);
        ASSERT_TRUE(m.upper_body);
        EXPECT_EQ(m.upper_body->yaw, 0.2f);
    }
    {  // listing: that property goes, the others stay
        net_listing_message m;
        const read_result r = read_into(m, byte_list().u8(0x17).i32(5).u8(53).f32(0.05f)
                                               .u8(4).f32(1).f32(-inf_value).f32(0).u8(9).vec3(1, 2, 3).u8(0x94).v);
        EXPECT_EQ(r.dropped, 1u);
        ASSERT_EQ(m.properties.size(), 2u);
        EXPECT_EQ(m.properties[0].tag, NETWORK_DATA_TYPE_RADIUS);
        EXPECT_EQ(m.properties[1].tag, NETWORK_DATA_TYPE_SIZE_3D);
    }
    {  // game object colour of four floats
        game_object_listing_message m;
        const read_result r = read_into(m, byte_list().u8(0x1A).i32(1).u8(12).f32(1).f32(1).f32(nan_value).f32(1)
                                               .u8(84).f32(3).u8(0x94).v);
        EXPECT_EQ(r.dropped, 1u);
        ASSERT_EQ(m.properties.size(), 1u);
        EXPECT_EQ(m.properties[0].tag, NETWORK_DATA_TYPE_SHININESS);
    }
    {  // snapshot: the whole entry goes, the other entries stay
        translation_pack_update_message m;
        const read_result r = read_into(
            m, byte_list().u8(0x2D).i32(0).u8(121).i32(1).vec3(nan_value, 0, 0).vec3(0, 0, 0)
                   .u8(121).i32(2).vec3(1, 1, 1).vec3(0, 0, 0)
                   .u8(120).i32(7).vec3(0, 0, 0).vec3(0, 0, 0).vec3(0, 0, 0).vec3(0, 0, 0).vec3(0, 0, 0)
                   .vec3(0, -inf_value, 0)
                   .u8(120).i32(8).vec3(1, 0, 0).vec3(0, 0, 0).vec3(0, 0, 0).vec3(0, 0, 0).vec3(0, 0, 0)
                   .vec3(0, 0, 0).u8(0x94).v);
        EXPECT_EQ(r.status, read_status::ok);
        EXPECT_EQ(r.dropped, 2u);
        ASSERT_EQ(m.objects.size(), 1u);
        EXPECT_EQ(m.objects[0].id, 2);
        ASSERT_EQ(m.skaters.size(), 1u);
        EXPECT_EQ(m.skaters[0].player_id, 8);
    }
    {  // map size: a fixed layout, refused whole
        server_map_size_message m;
        const read_result r = read_into(m, byte_list().u8(0x3F).f32(60).f32(inf_value).v);
        EXPECT_EQ(r.status, read_status::bad_value);
        EXPECT_FALSE(r.usable);
    }
}

TEST(wire_receiving, statistics_counts)
{
    struct case_t {
        const char* what;
        int32_t count;
        int values_in_packet;
        read_status status;
        bool usable;
        std::size_t kept;
    };
    const case_t cases[] = {
        {"count 25 keeps the first 20", 25, 25, read_status::ok, true, 20},
        {"count 3", 3, 3, read_status::ok, true, 3},
        {"count 0", 0, 0, read_status::ok, true, 0},
        {"negative count sets nothing", -1, 2, read_status::bad_value, false, 0},
        {"count larger than the data keeps what arrived", 5, 3, read_status::cut_short, true, 3},
        {"huge count on an empty packet", std::numeric_limits<int32_t>::max(), 0, read_status::cut_short, true,
         0},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        byte_list b;
        b.u8(0x48).i32(4).i32(c.count);
        for (int i = 0; i < c.values_in_packet; ++i) b.f32(static_cast<float>(i + 1));
        statistic_update_message m;
        const read_result r = read_into(m, b.v);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.usable, c.usable);
        ASSERT_EQ(m.values.size(), c.kept);
        for (std::size_t i = 0; i < m.values.size(); ++i) EXPECT_EQ(m.values[i], static_cast<float>(i + 1));
    }
}

TEST(wire_receiving, names_and_texts_are_bounded)
{
    const std::string long_name(40, 'n');
    const std::string with_controls = std::string("A\x01\tB\nC") + '\x7F' + "\x1B[31mD";
    {
        supply_identification_message m;
        EXPECT_TRUE(read_into(m, byte_list().u8(0x0B).i32(1).text(long_name).i32(1).v).usable);
        EXPECT_EQ(m.player_name, std::string(32, 'n'));
        read_into(m, byte_list().u8(0x0B).i32(1).text(with_controls).i32(1).v);
        EXPECT_EQ(m.player_name, "ABC[31mD");
    }
    {
        client_connected_message m;
        read_into(m, byte_list().u8(0x0D).i32(3).text(with_controls + long_name).v);
        EXPECT_EQ(m.name, "ABC[31mD" + std::string(24, 'n'));
    }
    {
        client_listing_message m;
        read_into(m, byte_list().u8(0x1C).i32(3).u8(1).text(with_controls).u8(0x94).v);
        EXPECT_EQ(*find_property<std::string>(m.properties, NETWORK_DATA_TYPE_NAME), "ABC[31mD");
    }
    {
        const std::wstring long_text(300, L'x');
        chat_to_server_message up;
        EXPECT_TRUE(read_into(up, byte_list().u8(0x5A).wide(long_text).v).usable);
        EXPECT_EQ(up.text, std::wstring(256, L'x'));
        chat_to_client_message down;
        read_into(down, byte_list().u8(0x5A).i32(0).u8(0).wide(long_text).v);
        EXPECT_EQ(down.text.size(), 256u);
        // A cut never leaves the first half of a surrogate pair behind.
        std::wstring pairs(255, L'x');
        pairs += wchar_t(0xD83D);
        pairs += wchar_t(0xDE00);
        read_into(up, byte_list().u8(0x5A).wide(pairs).v);
        EXPECT_EQ(up.text, std::wstring(255, L'x'));
    }
    {
        server_motd_message m;
        read_into(m, byte_list().u8(0x3D).text(std::string(1000, 'm')).v);
        EXPECT_EQ(m.server_motd.size(), 256u);
    }
}

TEST(wire_receiving, over_long_file_names_are_refused_not_cut)
{
    const std::string fits(255, 'a');
    const std::string too_long(256, 'a');
    game_object_listing_message m;
    read_result r = read_into(m, byte_list().u8(0x1A).i32(1).u8(15).text(too_long).u8(13).text(fits)
                                     .u8(80).u8(1).u8(0x94).v);
    EXPECT_EQ(r.dropped, 1u);
    ASSERT_EQ(m.properties.size(), 2u);
    EXPECT_EQ(m.properties[0].tag, NETWORK_DATA_TYPE_TEXTURE);
    EXPECT_EQ(m.properties[1].tag, NETWORK_DATA_TYPE_SHADOWS);

    // The wire passes a name of fitting length on as it is: the receiver
    // checks it against the data folders.
    read_into(m, byte_list().u8(0x1A).i32(1).u8(15).text("../../etc/passwd").u8(0x94).v);
    EXPECT_EQ(*find_property<std::string>(m.properties, NETWORK_DATA_TYPE_MESH), "../../etc/passwd");

    server_mod_message mod;
    r = read_into(mod, byte_list().u8(0x3E).text(too_long).v);
    EXPECT_EQ(r.status, read_status::bad_value);
    EXPECT_FALSE(r.usable);
    EXPECT_TRUE(read_into(mod, byte_list().u8(0x3E).text("default").v).usable);
}

TEST(wire_receiving, a_tick_rate_of_zero_is_refused)
{
    server_tick_rate_message m;
    EXPECT_EQ(read_into(m, {0x40, 0}).status, read_status::bad_value);
    EXPECT_TRUE(read_into(m, {0x40, 1}).usable);
}

TEST(wire_receiving, a_string_count_cannot_reach_past_the_packet)
{
    // Counts claiming up to 4 GiB in a few bytes: the read fails, the text
    // stays empty, nothing after it is read.
    for (uint32_t count : {0xFFFFFFFFu, 0x40000001u, 100u}) {
        SCOPED_TRACE(count);
        supply_identification_message m;
        const read_result r = read_into(m, byte_list().u8(0x0B).i32(1).i32(static_cast<int32_t>(count)).u8('A').v);
        EXPECT_EQ(r.status, read_status::cut_short);
        EXPECT_TRUE(m.player_name.empty());
        chat_to_client_message c;
        EXPECT_FALSE(read_into(c, byte_list().u8(0x5A).i32(0).u8(1).i32(static_cast<int32_t>(count)).u8(0).v)
                         .usable);
        EXPECT_TRUE(c.text.empty());
    }
}
