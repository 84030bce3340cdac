#pragma once
// One filled example of every message of the table, for the tests that loop
// over all messages (round trips, cuts, junk, random bytes).

#include <cstdint>
#include <vector>

#include "network/network_message_dispatch.h"

class wire_sample {
public:
    const message_row* row = nullptr;
    std::vector<uint8_t> bytes;  // as written, id byte first
};

// Fills every field of a message with a value other than its default.
#define MESSAGE(id_, name_, direction_, channel_, delivery_) void fill_sample(name_##_message& message);
#include "network/network_messages.inl"
#undef MESSAGE

// Every row of the table, in table order, each with its example's bytes.
std::vector<wire_sample> all_wire_samples();

// Reads `bytes` as the receiver of `direction` and writes the message it
// read again. Empty when the id is unknown in that direction.
std::vector<uint8_t> read_and_rewrite(const std::vector<uint8_t>& bytes, message_direction direction,
                                      read_result* result = nullptr);

// True when a message read from the network still holds a float that is not
// finite somewhere a skater, a body or a visual would take it from.
bool holds_non_finite(const std::vector<uint8_t>& bytes, message_direction direction);

// Little builder of expected bytes, written independently of network_packet.
class byte_list {
public:
    std::vector<uint8_t> v;
    byte_list& u8(int b);
    byte_list& i32(int32_t x);
    byte_list& f32(float f);
    byte_list& vec3(float x, float y, float z) { return f32(x).f32(y).f32(z); }
    byte_list& text(const std::string& s);
    byte_list& wide(const std::wstring& s);
};
