#pragma once
// Messages of joining a server and of the server's own settings.
// Each write() appends the id byte and the fields; each read() reads the
// fields after the id byte (the dispatcher has read the id).

#include <cstdint>
#include <optional>
#include <string>

#include "common/constants.h"
#include "network/network_packet.h"
#include "network/network_read_result.h"

// 10, server to a new peer: no fields.
class request_identification_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_REQUEST_IDENTIFICATION;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const request_identification_message&) const = default;
};

// 11, client to server, in answer to 10.
class supply_identification_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_SUPPLY_IDENTIFICATION;
    int32_t build = 0;
    std::string player_name;  // sanitised on receipt (player_name rule)
    int32_t handedness = 0;   // as sent; the server maps anything but 1 to -1
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const supply_identification_message&) const = default;
};

// 12: the receiving client's own id.
class confirm_identification_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_CONFIRM_IDENTIFICATION;
    int32_t client_id = 0;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const confirm_identification_message&) const = default;
};

// 15: the identification was refused; carries the server's build.
class invalid_version_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_INVALID_VERSION;
    int32_t build = 0;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const invalid_version_message&) const = default;
};

// 60: shown as a chat line, so cut like one.
class server_name_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_SERVER_NAME;
    std::string server_name;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const server_name_message&) const = default;
};

// 61: shown as a chat line, so cut like one.
class server_motd_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_SERVER_MOTD;
    std::string server_motd;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const server_motd_message&) const = default;
};

// 62: the mod folder name. A name longer than NETWORK_FILE_NAME_MAX_LENGTH is
// refused (bad_value); the receiver checks the rest of the path itself.
class server_mod_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_SERVER_MOD;
    std::string mod;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const server_mod_message&) const = default;
};

// 63: world units. A size that is not finite is refused (bad_value).
class server_map_size_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_SERVER_MAP_SIZE;
    float map_width = 0.0f;
    float map_height = 0.0f;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const server_map_size_message&) const = default;
};

// 64: updates per second. 0 is refused (bad_value): the receiver divides a
// second by it to time its smoothing.
class server_tick_rate_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_SERVER_TICK_RATE;
    uint8_t tick_rate = 30;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const server_tick_rate_message&) const = default;
};

// 65: unload the mod; no fields.
class server_clear_mod_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_SERVER_CLEAR_MOD;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const server_clear_mod_message&) const = default;
};

// 66: a property list of four flags (113, 114, 115, 116), each written when
// set; a receiver keeps its own value for a flag that did not arrive.
class engine_options_message {
public:
    static constexpr uint8_t message_id = NETWORK_MESSAGE_TYPE_ENGINE_OPTIONS;
    std::optional<bool> fullbright_players;
    std::optional<bool> fullbright_nets;
    std::optional<bool> shadows_tool;
    std::optional<bool> textured_active_object_shadows;
    void write(network_packet& packet) const;
    read_result read(network_packet& packet);
    bool operator==(const engine_options_message&) const = default;
};
