// The packet reader on its own, two ways:
// - an input whose first byte is even is one message, read as a server
//   (bit 1 clear) or a client (bit 1 set) reads it: every message layout,
//   property list and string count goes through here. A message read whole
//   and written again must come back as the same bytes when read and
//   written once more (what a reader keeps, a writer can say);
// - an input whose first byte is odd is a program: the next byte is a count
//   of operations, each following byte picks a read type, and the rest is
//   the packet. The reader must never step past the end, must leave the
//   target of a failed read untouched, and a string cannot hold more than
//   the packet had.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "network/network_message_dispatch.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "packet reader: %s\n", what);
    std::abort();
}

std::vector<uint8_t> rewritten(const std::vector<uint8_t>& bytes, message_direction direction, bool& whole)
{
    network_packet packet;
    packet.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    std::vector<uint8_t> out;
    whole = false;
    dispatch_message(packet, direction, [&](const auto& message, const read_result& result) {
        if (result.status != read_status::ok) return;
        whole = true;
        network_packet again;
        message.write(again);
        out = again.data;
    });
    return out;
}

void read_message(const uint8_t* data, std::size_t size, message_direction direction)
{
    const message_read first = read_message_bytes(data, size, direction);
    if (!first.known || first.result.status != read_status::ok) return;
    bool whole = false;
    const std::vector<uint8_t> once = rewritten(std::vector<uint8_t>(data, data + size), direction, whole);
    if (!whole) fail("a message read whole could not be read again");
    const std::vector<uint8_t> twice = rewritten(once, direction, whole);
    if (!whole) fail("a written message cannot be read back whole");
    if (once != twice) fail("a message written from what was read changes when read and written again");
}

template <typename T>
void typed_read(network_packet& packet, T fill)
{
    T value = fill;
    const bool was_valid = static_cast<bool>(packet);
    packet >> value;
    if (!packet && std::memcmp(&value, &fill, sizeof(T)) != 0) fail("a failed read changed its target");
    if (!was_valid && packet) fail("a packet became valid again");
}

void run_program(const uint8_t* data, std::size_t size)
{
    if (size < 2) return;
    const std::size_t ops = data[1];
    if (size < 2 + ops) return;
    const uint8_t* program = data + 2;
    network_packet packet;
    packet.append(data + 2 + ops, static_cast<unsigned int>(size - 2 - ops));
    const std::size_t total = packet.data.size();
    for (std::size_t i = 0; i < ops; ++i) {
        const std::size_t before = packet.read_pos;
        switch (program[i] % 11) {
        case 0: typed_read<bool>(packet, true); break;
        case 1: typed_read<int8_t>(packet, int8_t{-7}); break;
        case 2: typed_read<uint8_t>(packet, uint8_t{7}); break;
        case 3: typed_read<int16_t>(packet, int16_t{-7}); break;
        case 4: typed_read<uint16_t>(packet, uint16_t{7}); break;
        case 5: typed_read<int32_t>(packet, int32_t{-7}); break;
        case 6: typed_read<uint32_t>(packet, uint32_t{7}); break;
        case 7: typed_read<float>(packet, 7.0f); break;
        case 8: typed_read<double>(packet, 7.0); break;
        case 9: {
            std::string s;
            packet >> s;
            if (s.size() > total - before) fail("a string holds more than the packet had");
            break;
        }
        default: {
            std::wstring s;
            packet >> s;
            if (s.size() * 4 > total - before) fail("a wide string holds more than the packet had");
            break;
        }
        }
        if (packet.read_pos > total) fail("the read position passed the end");
        if (packet.read_pos < before) fail("the read position went back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    if (data[0] & 1) {
        run_program(data, size);
        return 0;
    }
    const message_direction direction =
        (data[0] & 2) ? message_direction::server_to_client : message_direction::client_to_server;
    read_message(data + 1, size - 1, direction);
    return 0;
}
