/*
 * Copies non-empty packets into the queue in call order and hands over the whole batch by swapping
 * vectors, leaving an empty queue for later messages.
 */
#include "engine/outgoing_queue.h"

#include <utility>

void outgoing_queue::push(const network_packet& packet, int32_t target_client_id, uint32_t target_connection)
{
    if (packet.data.empty()) return;
    messages.push_back(message{packet.data, target_client_id, target_connection});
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
