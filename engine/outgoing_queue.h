#pragma once
// Messages the match has announced and the server session has not sent yet.
// The match only appends; the session takes everything once per pass and
// hands it to the transport. Plain bytes: nothing here knows the match.

#include <cstdint>
#include <vector>

class network_packet;

class outgoing_queue {
public:
    struct message {
        std::vector<uint8_t> bytes;  // one whole message, as written
        uint8_t channel = 0;         // NETWORK_CHANNEL_*
        bool reliable = true;
        int32_t target_client_id = 0;  // 0: every connected client
    };

    std::vector<message> messages;  // oldest first

    void push(const network_packet& packet, uint8_t channel, bool reliable, int32_t target_client_id = 0);
    // Everything queued, oldest first; the queue is empty afterwards.
    std::vector<message> take();
    void clear();
    bool empty() const { return messages.empty(); }
};
