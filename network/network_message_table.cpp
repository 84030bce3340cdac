#include "network/network_message_table.h"

#include <enet/enet.h>

namespace {

// An id may have at most one row per direction, and the rows of one id (the
// chat's two layouts) must agree on channel and delivery, or a sender and a
// receiver could pick different rows for the same bytes.
consteval bool rows_consistent()
{
    for (const message_row& a : message_rows)
        for (const message_row& b : message_rows) {
            if (&a == &b || a.id != b.id) continue;
            if (a.direction == b.direction) return false;
            if (a.channel != b.channel || a.delivery != b.delivery) return false;
        }
    return true;
}
static_assert(rows_consistent(), "network_messages.inl: an id repeats in one direction or its rows disagree");

consteval bool ids_nonzero()
{
    for (const message_row& r : message_rows)
        if (r.id == 0 || r.id == NETWORK_DATA_END) return false;
    return true;
}
static_assert(ids_nonzero(), "network_messages.inl: 0 and the end tag are not message ids");

const message_row* first_row(uint8_t id)
{
    for (const message_row& r : message_rows)
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace

const message_row* find_message(uint8_t id, message_direction direction)
{
    for (const message_row& r : message_rows)
        if (r.id == id && r.direction == direction) return &r;
    return nullptr;
}

const char* message_constant_name(uint8_t id)
{
    const message_row* r = first_row(id);
    return r ? r->constant_name : "unknown message";
}

const char* message_name(uint8_t id, message_direction direction)
{
    const message_row* r = find_message(id, direction);
    return r ? r->name : "unknown";
}

uint8_t message_channel(uint8_t id)
{
    const message_row* r = first_row(id);
    return r ? r->channel : NETWORK_CHANNEL_DEFAULT;
}

message_delivery message_delivery_of(uint8_t id)
{
    const message_row* r = first_row(id);
    return r ? r->delivery : message_delivery::reliable;
}

uint32_t message_enet_flags(message_delivery delivery)
{
    return delivery == message_delivery::unreliable_fragment ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT
                                                             : ENET_PACKET_FLAG_RELIABLE;
}
