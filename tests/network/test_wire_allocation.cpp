// A count from the network must never make the reader allocate more than the
// packet could hold. This binary replaces the global allocator to see the
// largest single request made while hostile messages are read.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <new>

#include "network/network_message_dispatch.h"

namespace {

std::size_t largest_request = 0;
bool watching = false;

}  // namespace

// GCC sees free() behind operator delete and malloc() behind operator new
// and warns about the pairing it cannot prove; the pair below is consistent.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (watching && size > largest_request) largest_request = size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

TEST(wire_allocation, hostile_counts_allocate_no_more_than_the_packet)
{
    const uint32_t huge = 0xFFFFFFF0u;
    auto be32 = [](uint32_t v) {
        return std::vector<uint8_t>{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    };
    auto join = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct case_t {
        const char* what;
        std::vector<uint8_t> bytes;
        message_direction direction;
    };
    const std::vector<case_t> cases = {
        {"identification name", join({{NETWORK_MESSAGE_TYPE_SUPPLY_IDENTIFICATION}, be32(1), be32(huge), {'A'}}),
         message_direction::client_to_server},
        {"chat text", join({{NETWORK_MESSAGE_TYPE_CHAT_MESSAGE}, be32(0x40000001u), {0, 0, 0, 1}}),
         message_direction::client_to_server},
        {"team name", join({{NETWORK_MESSAGE_TYPE_TEAM_LISTING}, be32(1), {NETWORK_DATA_TYPE_NAME}, be32(huge)}),
         message_direction::server_to_client},
        {"mesh name", join({{NETWORK_MESSAGE_TYPE_GAME_OBJECT_LISTING}, be32(1), {NETWORK_DATA_TYPE_MESH}, be32(huge)}),
         message_direction::server_to_client},
        {"statistics count", join({{NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE}, be32(1), be32(0x7FFFFFFF)}),
         message_direction::server_to_client},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        largest_request = 0;
        watching = true;
        const message_read m = read_message_bytes(c.bytes.data(), c.bytes.size(), c.direction);
        watching = false;
        EXPECT_TRUE(m.known);
        EXPECT_EQ(m.result.status, read_status::cut_short);
        // The packet copy itself and a few small containers; nothing sized by
        // the count.
        EXPECT_LT(largest_request, 1024u);
    }
}
