#pragma once
// A client of the game's protocol written against the wire alone: an ENet
// host with one connection, the message structs of network/, and every
// message it receives kept in arrival order. Tests and benchmarks point it at
// a real server (a korvane process or a server session in the same process)
// and watch the match through the protocol itself.
//
//   protocol_client ann;
//   ann.connect(port, pump_server);           // pump: whatever else must run
//   ann.identify("Ann", pump_server);          // 10 -> 11 -> ... -> 12
//   ann.send(request_enter_gameplay_message{1, 1});
//   ann.wait_until([&] { return ann.count(NETWORK_MESSAGE_TYPE_ANNOUNCE_ENTER_GAMEPLAY) > 0; }, 5000, pump_server);
//
// Waits are bounded: each polls in short slices until its condition holds or
// its deadline passes.

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "network/network_message_dispatch.h"
#include "network/network_message_table.h"

class protocol_client {
public:
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    bool disconnected = false;  // the server ended the connection
    std::vector<std::vector<uint8_t>> received;
    int32_t own_id = 0;  // from message 12

    protocol_client()
    {
        static const bool up = enet_initialize() == 0;
        if (up) host = enet_host_create(nullptr, 1, 6, 0, 0);
    }
    protocol_client(const protocol_client&) = delete;
    protocol_client& operator=(const protocol_client&) = delete;
    ~protocol_client()
    {
        if (host) enet_host_destroy(host);
    }

    // Takes in whatever has arrived, waiting at most `ms`.
    void pump(int ms = 0)
    {
        if (!host) return;
        ENetEvent event;
        int wait = ms;
        while (enet_host_service(host, &event, static_cast<enet_uint32>(wait)) > 0) {
            wait = 0;
            if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                connected = false;
                disconnected = true;
            }
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
            }
        }
    }

    // Pumps (and runs `between`, e.g. a server pass) until `done` holds.
    bool wait_until(const std::function<bool()>& done, int timeout_ms, const std::function<void()>& between = {})
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            if (between) between();
            pump(between ? 0 : 5);
        }
        return true;
    }

    bool connect(uint16_t port, const std::function<void()>& between = {}, int timeout_ms = 5000)
    {
        if (!host) return false;
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = port;
        peer = enet_host_connect(host, &address, 2, 0);
        return peer && wait_until([this] { return connected; }, timeout_ms, between);
    }

    // Answers the identification request and waits for the own id.
    bool identify(const std::string& name, const std::function<void()>& between = {}, int32_t build = 100023,
                  int32_t handedness = -1, int timeout_ms = 5000)
    {
        if (!wait_until([this] { return count(NETWORK_MESSAGE_TYPE_REQUEST_IDENTIFICATION) > 0; }, timeout_ms,
                        between))
            return false;
        send(supply_identification_message{build, name, handedness});
        if (!wait_until([this] { return count(NETWORK_MESSAGE_TYPE_CONFIRM_IDENTIFICATION) > 0; }, timeout_ms,
                        between))
            return false;
        own_id = all<confirm_identification_message>().front().client_id;
        return true;
    }

    // Sends one message on its channel with its delivery, as a game client
    // would; `flags_override` >= 0 sends it with other ENet flags instead.
    template <typename Message>
    void send(const Message& message, int flags_override = -1)
    {
        network_packet packet;
        message.write(packet);
        send_bytes(packet.data, flags_override);
    }

    void send_bytes(const std::vector<uint8_t>& bytes, int flags_override = -1)
    {
        if (!peer || bytes.empty()) return;
        const uint8_t id = bytes[0];
        const uint32_t flags =
            flags_override >= 0 ? static_cast<uint32_t>(flags_override) : message_enet_flags(message_delivery_of(id));
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (enet_peer_send(peer, message_channel(id), packet) != 0) enet_packet_destroy(packet);
        enet_host_flush(host);
    }

    void disconnect()
    {
        if (peer && connected) enet_peer_disconnect(peer, 0);
        if (host) enet_host_flush(host);
    }

    std::size_t count(uint8_t id) const
    {
        std::size_t n = 0;
        for (const std::vector<uint8_t>& m : received)
            if (!m.empty() && m[0] == id) ++n;
        return n;
    }

    // Ids of what arrived, in order.
    std::vector<uint8_t> ids() const
    {
        std::vector<uint8_t> out;
        for (const std::vector<uint8_t>& m : received) out.push_back(m.empty() ? 0 : m[0]);
        return out;
    }

    // Every received message of one kind, read back, in arrival order.
    template <typename Message>
    std::vector<Message> all() const
    {
        std::vector<Message> out;
        for (const std::vector<uint8_t>& bytes : received) {
            if (bytes.empty() || bytes[0] != Message::message_id) continue;
            network_packet packet;
            packet.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
            dispatch_message(packet, message_direction::server_to_client, [&out](const auto& m, const read_result& r) {
                if constexpr (std::is_same_v<std::decay_t<decltype(m)>, Message>)
                    if (r.usable) out.push_back(m);
            });
        }
        return out;
    }
};
