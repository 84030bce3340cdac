#pragma once
// Bytes for the session tests: a message struct as the packet a peer would
// send, and what a match queued for delivery, read back.

#include <cstdint>
#include <vector>

#include "engine/outgoing_queue.h"
#include "network/network_message_dispatch.h"
#include "network/network_packet.h"

template <typename Message>
network_packet packet_of(const Message& message)
{
    network_packet packet;
    message.write(packet);
    return packet;
}

inline network_packet packet_of_bytes(const std::vector<uint8_t>& bytes)
{
    network_packet packet;
    packet.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return packet;
}

// The id bytes of everything queued, oldest first.
inline std::vector<uint8_t> queued_ids(const outgoing_queue& queue)
{
    std::vector<uint8_t> ids;
    for (const outgoing_queue::message& m : queue.messages) ids.push_back(m.bytes.empty() ? 0 : m.bytes[0]);
    return ids;
}

// A queued message read back as the receiver in `direction` would.
template <typename Message>
Message read_queued(const outgoing_queue::message& queued, message_direction direction)
{
    network_packet packet = packet_of_bytes(queued.bytes);
    Message out;
    dispatch_message(packet, direction, [&out](const auto& m, const read_result&) {
        if constexpr (std::is_same_v<std::decay_t<decltype(m)>, Message>) out = m;
    });
    return out;
}
