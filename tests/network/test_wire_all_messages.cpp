// Every message of the table: written and read back, cut at every byte,
// padded with junk, and fed random bytes under its id.

#include <gtest/gtest.h>

#include <random>

#include "wire_samples.h"

namespace {

// Bytes (id byte included) a message must keep to stay usable when the rest
// is cut off: property lists are read as far as they go once their header
// has arrived. Every message not named here is a fixed layout: any cut makes
// it unusable.
int usable_after(uint8_t id)
{
    switch (id) {
    case NETWORK_MESSAGE_TYPE_ENGINE_OPTIONS:
    case NETWORK_MESSAGE_TYPE_CLIENT_USER_UPDATE:
    case NETWORK_MESSAGE_TYPE_GAME_UPDATE:
        return 1;
    case NETWORK_MESSAGE_TYPE_TEAM_LISTING:
    case NETWORK_MESSAGE_TYPE_POSITION_LISTING:
    case NETWORK_MESSAGE_TYPE_STATISTIC_LISTING:
    case NETWORK_MESSAGE_TYPE_NET_LISTING:
    case NETWORK_MESSAGE_TYPE_ACTIVE_OBJECT_LISTING:
    case NETWORK_MESSAGE_TYPE_ENVIRONMENT_OBJECT_LISTING:
    case NETWORK_MESSAGE_TYPE_GAME_OBJECT_LISTING:
    case NETWORK_MESSAGE_TYPE_CLIENT_LISTING:
    case NETWORK_MESSAGE_TYPE_TRANSLATION_PACK_UPDATE:
        return 5;  // id byte, int32
    case NETWORK_MESSAGE_TYPE_GAME_ACTION:
        return 6;  // id byte, int32 action id, uint8 type
    case NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE:
        return 9;  // id byte, client id, count
    default:
        return -1;
    }
}

}  // namespace

TEST(wire_all_messages, every_row_has_its_struct_and_round_trips)
{
    for (const wire_sample& s : all_wire_samples()) {
        SCOPED_TRACE(s.row->name);
        ASSERT_FALSE(s.bytes.empty());
        EXPECT_EQ(s.bytes[0], s.row->id);
        read_result r;
        const std::vector<uint8_t> again = read_and_rewrite(s.bytes, s.row->direction, &r);
        EXPECT_EQ(r.status, read_status::ok);
        EXPECT_TRUE(r.usable);
        EXPECT_EQ(r.dropped, 0u);
        EXPECT_EQ(again, s.bytes);
    }
}

TEST(wire_all_messages, typed_round_trip_keeps_every_field)
{
    // Comparing bytes alone would not notice a field that is neither written
    // nor read; the samples set every field, so comparing structs does.
#define MESSAGE(id_, name_, direction_, channel_, delivery_) \
    {                                                        \
        SCOPED_TRACE(#name_);                                \
        name_##_message sent;                                \
        fill_sample(sent);                                   \
        network_packet packet;                               \
        sent.write(packet);                                  \
        uint8_t id = 0;                                      \
        packet >> id;                                        \
        name_##_message back;                                \
        EXPECT_TRUE(back.read(packet).usable);               \
        EXPECT_TRUE(back == sent);                           \
        EXPECT_TRUE(packet.valid);                           \
    }
#include "network/network_messages.inl"
#undef MESSAGE
}

TEST(wire_all_messages, a_cut_at_every_byte_is_reported_and_never_half_applied)
{
    for (const wire_sample& s : all_wire_samples()) {
        SCOPED_TRACE(s.row->name);
        const int header = usable_after(s.row->id);
        for (std::size_t cut = 1; cut < s.bytes.size(); ++cut) {
            SCOPED_TRACE(cut);
            const message_read m = read_message_bytes(s.bytes.data(), cut, s.row->direction);
            ASSERT_TRUE(m.known);
            EXPECT_EQ(m.result.status, read_status::cut_short);
            EXPECT_EQ(m.result.usable, header >= 0 && static_cast<int>(cut) >= header);
        }
    }
}

TEST(wire_all_messages, junk_after_a_message_is_ignored)
{
    const std::vector<std::vector<uint8_t>> junks = {
        {0x00}, {NETWORK_DATA_END}, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xC0}, {0x01, 0x00, 0x00, 0x00, 0x09, 0x41}};
    for (const wire_sample& s : all_wire_samples()) {
        SCOPED_TRACE(s.row->name);
        for (const std::vector<uint8_t>& junk : junks) {
            std::vector<uint8_t> padded = s.bytes;
            padded.insert(padded.end(), junk.begin(), junk.end());
            read_result r;
            EXPECT_EQ(read_and_rewrite(padded, s.row->direction, &r), s.bytes);
            EXPECT_EQ(r.status, read_status::ok);
        }
    }
}

TEST(wire_all_messages, random_bytes_under_every_id_are_read_safely)
{
    // Bytes drawn mostly from the tags and small values messages use, so the
    // reads get deep into their lists, with floats that are NaN or infinite.
    std::mt19937 rng(20261211u);
    const uint8_t alphabet[] = {0x00, 0x01, 0x02, 0x04, 0x05, 0x07, 0x09, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
                                0x14, 0x15, 0x16, 0x1E, 0x1F, 0x24, 0x32, 0x33, 0x35, 0x36, 0x41, 0x42,
                                0x45, 0x47, 0x5A, 0x62, 0x64, 0x68, 0x71, 0x78, 0x79, 0x7F, 0x80, 0x94,
                                0xC0, 0xFF};
    for (const wire_sample& s : all_wire_samples()) {
        SCOPED_TRACE(s.row->name);
        for (int round = 0; round < 2000; ++round) {
            std::vector<uint8_t> bytes{s.row->id};
            const std::size_t length = rng() % 96;
            for (std::size_t i = 0; i < length; ++i)
                bytes.push_back(rng() % 3 ? alphabet[rng() % sizeof alphabet] : static_cast<uint8_t>(rng()));
            read_result r;
            const std::vector<uint8_t> again = read_and_rewrite(bytes, s.row->direction, &r);
            ASSERT_FALSE(again.empty());
            EXPECT_FALSE(holds_non_finite(bytes, s.row->direction)) << "round " << round;
            // What a usable read kept is itself a well-formed message.
            if (r.usable) {
                read_result r2;
                EXPECT_EQ(read_and_rewrite(again, s.row->direction, &r2), again) << "round " << round;
                EXPECT_EQ(r2.status, read_status::ok);
            }
        }
    }
}

TEST(wire_all_messages, a_receiver_refuses_ids_only_the_other_side_sends)
{
    struct case_t {
        uint8_t id;
        message_direction receiver_of;
        bool known;
    };
    const case_t cases[] = {
        {NETWORK_MESSAGE_TYPE_SUPPLY_IDENTIFICATION, message_direction::client_to_server, true},
        {NETWORK_MESSAGE_TYPE_SUPPLY_IDENTIFICATION, message_direction::server_to_client, false},
        {NETWORK_MESSAGE_TYPE_TRANSLATION_PACK_UPDATE, message_direction::client_to_server, false},
        {NETWORK_MESSAGE_TYPE_CLIENT_USER_UPDATE, message_direction::server_to_client, false},
        {NETWORK_MESSAGE_TYPE_CHAT_MESSAGE, message_direction::client_to_server, true},
        {NETWORK_MESSAGE_TYPE_CHAT_MESSAGE, message_direction::server_to_client, true},
        {27, message_direction::server_to_client, false},
        {NETWORK_DATA_END, message_direction::client_to_server, false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        const uint8_t bytes[] = {c.id, 0, 0, 0, 0, 0, 0, 0, 0, NETWORK_DATA_END};
        EXPECT_EQ(read_message_bytes(bytes, sizeof bytes, c.receiver_of).known, c.known);
    }
    EXPECT_FALSE(read_message_bytes(nullptr, 0, message_direction::client_to_server).known);
    // The two chat layouts are different rows of one id.
    EXPECT_STREQ(message_name(NETWORK_MESSAGE_TYPE_CHAT_MESSAGE, message_direction::client_to_server),
                 "chat_to_server");
    EXPECT_STREQ(message_name(NETWORK_MESSAGE_TYPE_CHAT_MESSAGE, message_direction::server_to_client),
                 "chat_to_client");
    EXPECT_STREQ(message_constant_name(NETWORK_MESSAGE_TYPE_TRANSLATION_PACK_UPDATE),
                 "NETWORK_MESSAGE_TYPE_TRANSLATION_PACK_UPDATE");
}
