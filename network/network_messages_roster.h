#pragma once
// Messages about the participants: joining and leaving, entering and leaving
// play, statistics, team scores and chat.
// Each write() appends the id byte and the fields; each read() reads the
// fields after the id byte (the dispatcher has read the id).

#include <cstdint>
#include <string>
#include <vector>

#include "common/constants.h"
#include "network/network_packet.h"
#include "network/network_read_result.h"

// A statistics message sets at most this many values; the rest of the packet
// is ignored.
constexpr int32_t NETWORK_STATISTIC_MAX_COUNT = 20;

// 13: a network client or a bot joined.
class client_connected_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_CLIENT_CONNECTED;
    int32_t client_id = 0;
    std::string name;  // sanitised on receipt (player_name rule)
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const client_connected_message&) const = default;
};

// 14: a client that had a skater left.
class client_disconnected_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_CLIENT_DISCONNECTED;
    int32_t client_id = 0;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const client_disconnected_message&) const = default;
};

// 50, client to server: the team and position the user picked.
class request_enter_gameplay_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_REQUEST_ENTER_GAMEPLAY;
    int32_t team_id = 0;
    int32_t position_id = 0;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const request_enter_gameplay_message&) const = default;
};

// 51: a client got a skater.
class announce_enter_gameplay_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_ANNOUNCE_ENTER_GAMEPLAY;
    int32_t client_id = 0;
    int32_t player_id = 0;
    int32_t team_id = 0;
    int32_t position_id = 0;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const announce_enter_gameplay_message&) const = default;
};

// 52, client to server: no fields.
class request_leave_gameplay_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_REQUEST_LEAVE_GAMEPLAY;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const request_leave_gameplay_message&) const = default;
};

// 53: a client lost its skater.
class announce_leave_gameplay_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_ANNOUNCE_LEAVE_GAMEPLAY;
    int32_t client_id = 0;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const announce_leave_gameplay_message&) const = default;
};

// 72: a client's statistic values in index order, preceded by their count.
// A writer sends every value. A reader keeps at most
// NETWORK_STATISTIC_MAX_COUNT and ignores the rest of the packet; a negative
// count is refused (bad_value); a count larger than the data keeps the values
// that arrived whole and reports cut_short (still usable: each value stands
// on its own).
class statistic_update_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE;
    int32_t client_id = 0;
    std::vector<float> values;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const statistic_update_message&) const = default;
};

// 73: a team's new score.
class score_update_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_SCORE_UPDATE;
    int32_t team_id = 0;
    int32_t score = 0;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const score_update_message&) const = default;
};

// 90, client to server: a chat line (or a "/" command). Cut on receipt to
// NETWORK_TEXT_MAX_LENGTH characters.
class chat_to_server_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_CHAT_MESSAGE;
    std::wstring text;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const chat_to_server_message&) const = default;
};

// 90, server to client: a client's chat line or a notice of the server.
// Cut on receipt to NETWORK_TEXT_MAX_LENGTH characters.
class chat_to_client_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_CHAT_MESSAGE;
    int32_t speaker_id = 0;  // 0: the server itself
    uint8_t kind = NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NOTICE;
    std::wstring text;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const chat_to_client_message&) const = default;
};
