#pragma once
// Reading any message by its id, made from the message table.
//
// A session receives a packet, and dispatch_message reads the id byte, picks
// the row of that id for the direction the packet travelled, reads the
// message into that row's struct and hands struct and result to `handle`,
// which a session writes as a set of overloads (one on_<name> per message).
// An id that has no row in that direction (unknown, or one only the other
// side may send) reaches no handler. The handler decides what to do with a
// result that is not usable (normally: nothing).

#include <cstddef>
#include <cstdint>
#include <utility>

#include "network/network_message_table.h"
#include "network/network_messages_join.h"
#include "network/network_messages_listing.h"
#include "network/network_messages_play.h"
#include "network/network_messages_roster.h"
#include "network/network_packet.h"
#include "network/network_read_result.h"

// Returns false, calling nothing, when the packet is empty or its id names
// no message travelling in `direction`.
template <typename Handler>
bool dispatch_message(network_packet& packet, message_direction direction, Handler&& handle)
{
    uint8_t id = 0;
    packet >> id;
    if (!packet) return false;
#define MESSAGE(id_, name_, direction_, channel_, delivery_)                      \
    if (id == (id_) && direction == message_direction::direction_) {               \
        static_assert(name_##_message::message_id == (id_));                       \
        name_##_message message;                                                   \
        const read_result result = message.read(packet);                           \
        std::forward<Handler>(handle)(message, result);                            \
        return true;                                                               \
    }
#include "network/network_messages.inl"
#undef MESSAGE
    return false;
}

// What reading one packet found, without a handler: for tests and fuzzing.
class message_read {
public:
    bool known = false;  // the id names a message in that direction
    uint8_t id = 0;
    read_result result;
};

// Reads `size` bytes (id byte first) as the receiver of `direction` would.
message_read read_message_bytes(const uint8_t* bytes, std::size_t size, message_direction direction);
