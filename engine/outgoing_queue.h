#pragma once
// Messages the match has sent and the network session has not delivered yet.
// The match (and the session's own message handlers) only append; the
// session takes everything once per pass and hands it to the transport in
// the order it was queued, so a reply never overtakes an announcement that
// was made before it. Plain bytes: nothing here knows the match.
//
// On the server a message goes to every connected peer, to the connection
// of one client, or to one connection that has no client yet (a peer that
// has not identified itself). On a client everything goes to the server.
// The channel and delivery of a message are those of its row in the message
// table, found by its id byte when it is sent.

#include <cstdint>
#include <vector>

#include "network/network_packet.h"

class outgoing_queue {
public:
    struct message {
        std::vector<uint8_t> bytes;      // one whole message, id byte first
        int32_t target_client_id = 0;    // the connection of this client; 0: see target_connection
        uint32_t target_connection = 0;  // a connection the session numbered; 0 with no client id: everyone
    };

    std::vector<message> messages;  // oldest first

    void push(const network_packet& packet, int32_t target_client_id = 0, uint32_t target_connection = 0);
    // Writes one message struct of the wire (network/network_messages_*.h).
    template <typename Message>
    void push_message(const Message& m, int32_t target_client_id = 0, uint32_t target_connection = 0)
    {
        network_packet packet;
        m.write(packet);
        push(packet, target_client_id, target_connection);
    }
    // Everything queued, oldest first; the queue is empty afterwards.
    std::vector<message> take();
    void clear();
    bool empty() const { return messages.empty(); }
};
