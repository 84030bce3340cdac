#include "engine/outgoing_queue.h"

#include <utility>

#include "network/network_packet.h"

void outgoing_queue::push(const network_packet& packet, uint8_t channel, bool reliable, int32_t target_client_id)
{
    messages.push_back(message{packet.data, channel, reliable, target_client_id});
}

std::vector<outgoing_queue::message> outgoing_queue::take()
{
    std::vector<message> taken;
    taken.swap(messages);
    return taken;
}

void outgoing_queue::clear()
{
    messages.clear();
}
