/*
 * Pins down the packet's byte format and its behaviour on malformed input. Writing appends encoded
 * values to `data`, and reading takes them back in order while `read_pos` advances. Values carry
 * no type tag, so the reader must ask for the same types in the same order as the writer. A read
 * that does not fit marks the packet invalid, which its conversion to bool reports, and reads keep
 * failing until `clear`.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "network/network_packet.h"

namespace {

std::vector<uint8_t> bytes_of(const network_packet& p)
{
    return p.data;
}

// Appends the bytes raw, with no count or encoding, so a test can build input that the write
// operators would never produce.
network_packet packet_from(std::vector<uint8_t> bytes)
{
    network_packet p;
    p.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return p;
}

}  // namespace

TEST(network_packet, encodings)
{
    struct case_t {
        const char* what;
        network_packet packet;
        std::vector<uint8_t> expected;
    };
    std::vector<case_t> cases;
    {
        network_packet p;
        p << int32_t(1);
        cases.push_back({"int32 1", p, {0, 0, 0, 1}});
    }
    {
        network_packet p;
        p << uint16_t(258);
        // Integers go high byte first: 258 = 1 * 256 + 2.
        cases.push_back({"uint16 258", p, {1, 2}});
    }
    {
        network_packet p;
        p << 1.0f;
        // Floats go low byte first, unlike the integers: 1.0f has the bit pattern 0x3F800000.
        cases.push_back({"float 1.0", p, {0x00, 0x00, 0x80, 0x3F}});
    }
    {
        network_packet p;
        p << std::string("abc");
        cases.push_back({"narrow abc", p, {0, 0, 0, 3, 0x61, 0x62, 0x63}});
    }
    {
        network_packet p;
        p << std::string();
        cases.push_back({"narrow empty", p, {0, 0, 0, 0}});
    }
    {
        network_packet p;
        p << "abc";
        // A literal must encode like a `std::string`. A pointer also converts to bool, so without
        // a matching overload this could end up as a single byte.
        cases.push_back({"narrow C text", p, {0, 0, 0, 3, 0x61, 0x62, 0x63}});
    }
    {
        network_packet p;
        p << std::wstring(L"ab");
        // The count is in characters, not bytes, and each character takes four bytes, high byte
        // first.
        cases.push_back({"wide ab", p, {0, 0, 0, 2, 0, 0, 0, 0x61, 0, 0, 0, 0x62}});
    }
    {
        network_packet p;
        p << true << false << uint8_t(200) << int8_t(-1);
        cases.push_back({"bool and bytes", p, {1, 0, 200, 0xFF}});
    }
    {
        network_packet p;
        p << int16_t(-2) << uint32_t(0x01020304u);
        cases.push_back({"int16 and uint32", p, {0xFF, 0xFE, 1, 2, 3, 4}});
    }
    for (const case_t& c : cases) EXPECT_EQ(bytes_of(c.packet), c.expected) << c.what;
}

TEST(network_packet, round_trip_of_every_type)
{
    // The values sit where a wrong width or sign would show: 60000 does not fit in an int16_t, nor
    // 4000000000 in an int32_t.
    network_packet out;
    out << true << int8_t(-5) << uint8_t(250) << int16_t(-300) << uint16_t(60000) << int32_t(-70000)
        << uint32_t(4000000000u) << 3.25f << -2.5 << std::string("name") << std::wstring(L"T\u00e9am");

    network_packet in = packet_from(out.data);
    bool b = false;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    float f = 0;
    double d = 0;
    std::string s;
    std::wstring w;
    in >> b >> i8 >> u8 >> i16 >> u16 >> i32 >> u32 >> f >> d >> s >> w;
    EXPECT_TRUE(static_cast<bool>(in));
    // Every byte written must also have been consumed, so reader and writer agree on each size.
    EXPECT_TRUE(in.endOfPacket());
    EXPECT_TRUE(b);
    EXPECT_EQ(i8, -5);
    EXPECT_EQ(u8, 250);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u16, 60000);
    EXPECT_EQ(i32, -70000);
    EXPECT_EQ(u32, 4000000000u);
    EXPECT_FLOAT_EQ(f, 3.25f);
    EXPECT_DOUBLE_EQ(d, -2.5);
    EXPECT_EQ(s, "name");
    EXPECT_EQ(w, L"T\u00e9am");
}

TEST(network_packet, bool_reads_any_nonzero_as_true)
{
    network_packet in = packet_from({7});
    bool b = false;
    in >> b;
    EXPECT_TRUE(b);
}

TEST(network_packet, short_read_invalidates_and_every_later_read_fails)
{
    network_packet in = packet_from({1, 2, 3});
    int32_t target = 42;
    in >> target;
    // A number that cannot be read leaves its target alone, whereas a failed string read empties
    // it.
    EXPECT_EQ(target, 42);
    EXPECT_FALSE(static_cast<bool>(in));

    uint8_t small = 9;  // would fit, but the packet is already invalid
    in >> small;
    EXPECT_EQ(small, 9);
    EXPECT_EQ(in.read_pos, 0u);
}

TEST(network_packet, wide_string_count_that_would_wrap_is_refused)
{
    // 2^30 + 1 units: count * 4 wraps to 4 in 32 bits.
    network_packet in = packet_from({0x40, 0x00, 0x00, 0x01, 0, 0, 0, 0x61, 0, 0});
    std::wstring w = L"keep?";
    in >> w;
    EXPECT_TRUE(w.empty());
    EXPECT_FALSE(static_cast<bool>(in));
    EXPECT_EQ(in.read_pos, 4u);  // nothing read after the count
}

TEST(network_packet, strings_longer_than_the_packet_are_refused)
{
    network_packet narrow = packet_from({0, 0, 0, 10, 'a', 'b'});
    std::string s = "old";
    narrow >> s;
    EXPECT_TRUE(s.empty());
    EXPECT_FALSE(static_cast<bool>(narrow));

    // Two characters need 8 bytes, but only 4 follow the count.
    network_packet wide = packet_from({0, 0, 0, 2, 0, 0, 0, 0x61});
    std::wstring w = L"old";
    wide >> w;
    EXPECT_TRUE(w.empty());
    EXPECT_FALSE(static_cast<bool>(wide));
}

TEST(network_packet, wide_units_keep_their_low_16_bits)
{
    // The unit is 0x00010041; its upper half is dropped, leaving 0x41.
    network_packet in = packet_from({0, 0, 0, 1, 0x00, 0x01, 0x00, 0x41});
    std::wstring w;
    in >> w;
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(static_cast<unsigned>(w[0]), 0x41u);
}

TEST(network_packet, empty_and_degenerate_appends)
{
    network_packet p;
    EXPECT_EQ(p.getData(), nullptr);
    EXPECT_EQ(p.getDataSize(), 0u);
    EXPECT_TRUE(p.endOfPacket());

    const uint8_t five[5] = {1, 2, 3, 4, 5};
    // A null pointer or a zero size makes `append` do nothing.
    p.append(nullptr, 5);
    p.append(five, 0);
    EXPECT_EQ(p.getDataSize(), 0u);

    p.append(five, 5);
    unsigned int size = 0;
    // `onSend` reports the size through its argument and adds nothing to the bytes.
    const void* sent = p.onSend(size);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::memcmp(sent, five, 5), 0);
}

TEST(network_packet, clear_restores_a_fresh_packet)
{
    network_packet p = packet_from({1});
    int32_t v = 0;
    // Four bytes are wanted and one is there, so the packet is invalid before `clear` runs.
    p >> v;
    ASSERT_FALSE(static_cast<bool>(p));
    p.clear();
    EXPECT_TRUE(static_cast<bool>(p));
    EXPECT_EQ(p.read_pos, 0u);
    EXPECT_EQ(p.getDataSize(), 0u);
}

TEST(network_packet, check_size_bounds)
{
    network_packet p = packet_from({1, 2, 3, 4});
    EXPECT_TRUE(p.checkSize(4));
    EXPECT_TRUE(static_cast<bool>(p));
    // A failed check itself invalidates the packet, which is why even a size of 0 is refused next.
    EXPECT_FALSE(p.checkSize(0xFFFFFFFFu));  // no wrap-around of read_pos + size
    EXPECT_FALSE(p.checkSize(0));            // stays invalid
}
