#pragma once
// network/ is the wire and nothing else: how each message of the protocol is
// laid out in bytes, written and read back. It depends on nothing of the match
// (no engine, roster, object or skater type); the sessions that turn messages
// into changes of the match live above it and include these headers.
//
// This header gives the facts of each message row of network_messages.inl:
// its id, names, direction, channel and delivery, looked up by id.

#include <cstdint>

#include "common/constants.h"

enum class message_direction : uint8_t {
    server_to_client = 0,
    client_to_server = 1,
};

enum class message_delivery : uint8_t {
    reliable = 0,             // ENet reliable, ordered within its channel
    unreliable_fragment = 1,  // ENet unreliable, sequenced; newer replaces older
};

class message_row {
public:
    uint8_t id = 0;
    const char* constant_name = "";  // "NETWORK_MESSAGE_TYPE_..."
    const char* name = "";           // short name, the struct is <name>_message
    message_direction direction = message_direction::server_to_client;
    uint8_t channel = NETWORK_CHANNEL_DEFAULT;
    message_delivery delivery = message_delivery::reliable;
};

// Every row of the table, in table order.
inline constexpr message_row message_rows[] = {
#define MESSAGE(id_, name_, direction_, channel_, delivery_) \
    {id_, #id_, #name_, message_direction::direction_, channel_, message_delivery::delivery_},
#include "network/network_messages.inl"
#undef MESSAGE
};

// The row of `id` sent in `direction`, or null when no such message exists:
// that is how a receiver refuses an id the other side may not send.
const message_row* find_message(uint8_t id, message_direction direction);
// "NETWORK_MESSAGE_TYPE_..." for a known id, else "unknown message".
const char* message_constant_name(uint8_t id);
// Short name for a known id and direction, else "unknown".
const char* message_name(uint8_t id, message_direction direction);
// Channel and delivery of a known id (both rows of the chat agree); an unknown
// id gives the default channel, reliable.
uint8_t message_channel(uint8_t id);
message_delivery message_delivery_of(uint8_t id);
// ENet packet flags for a delivery (ENET_PACKET_FLAG_*).
uint32_t message_enet_flags(message_delivery delivery);
