/*
 * Wraps raw bytes in a packet and runs the dispatcher on it with a handler that only stores the
 * result.
 */
#include "network/network_message_dispatch.h"

message_read read_message_bytes(const uint8_t* bytes, std::size_t size, message_direction direction)
{
    network_packet packet;
    packet.append(bytes, static_cast<unsigned int>(size));
    message_read out;
    if (size > 0) out.id = bytes[0];
    out.known = dispatch_message(packet, direction, [&out](const auto&, const read_result& r) { out.result = r; });
    return out;
}
