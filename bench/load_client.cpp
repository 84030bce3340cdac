/*
 * Runs one ENet connection from inside its caller's loop, with the time passed in and no waiting.
 * After connect, pump drains the pending events and hands each packet to receive, which stores ids
 * and listings, answers the identification request and updates the counters. Once an id is held,
 * pump also asks for a place until the client is in play or spectating, and send_step sends
 * nothing before that.
 */
#include "bench/load_client.h"

#include "network/network_message_dispatch.h"

namespace {

// Every place is tried for this long before the next one is asked for: a
// refusal comes back as a notice, not as a message this client reads.
constexpr int64_t PLACE_WAIT_US = 500000;

}  // namespace

load_client::~load_client()
{
    if (host) enet_host_destroy(host);
}

// True means only that the attempt has started; connected is set later, when pump sees the connect
// event.
bool load_client::connect(const char* address, uint16_t port, int64_t now_us)
{
    host = enet_host_create(nullptr, 1, 6, 0, 0);
    if (!host) return false;
    ENetAddress a{};
    enet_address_set_host(&a, address);
    a.port = port;
    peer = enet_host_connect(host, &a, 2, 0);
    connect_start_us = now_us;
    return peer != nullptr;
}

template <typename Message>
void load_client::send(const Message& message)
{
    if (!peer || !connected) return;
    network_packet packet;
    message.write(packet);
    const uint8_t id = message.message_id;
    ENetPacket* p = enet_packet_create(packet.data.data(), packet.data.size(),
                                       message_enet_flags(message_delivery_of(id)));
    // ENet owns the packet once it is queued, so it is destroyed here only when queueing fails.
    if (p && enet_peer_send(peer, message_channel(id), p) != 0) enet_packet_destroy(p);
}

void load_client::pump(int64_t now_us)
{
    if (!host) return;
    ENetEvent event;
    while (enet_host_service(host, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            connected = false;
            gone = true;
            in_play = false;
        }
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            receive(event.packet->data, event.packet->dataLength, now_us);
            enet_packet_destroy(event.packet);
        }
    }
    // Runs after the drain, so listings that arrived in this same call already count.
    if (own_id != 0 && !in_play && !spectating) ask_for_place(now_us);
}

void load_client::receive(const uint8_t* data, std::size_t size, int64_t now_us)
{
    // Counted before decoding, so unusable messages add to bytes too.
    if (counting) bytes += size;
    network_packet packet;
    packet.append(data, static_cast<unsigned int>(size));
    dispatch_message(packet, message_direction::server_to_client, [&](const auto& m, const read_result& r) {
        using type = std::decay_t<decltype(m)>;
        if (!r.usable) return;
        if constexpr (std::is_same_v<type, request_identification_message>) {
            send(supply_identification_message{100023, name, index % 2 ? 1 : -1});
        } else if constexpr (std::is_same_v<type, confirm_identification_message>) {
            own_id = m.client_id;
            joined_us = now_us;
        } else if constexpr (std::is_same_v<type, team_listing_message>) {
            teams.push_back(m.id);
        } else if constexpr (std::is_same_v<type, position_listing_message>) {
            positions.push_back(m.id);
        } else if constexpr (std::is_same_v<type, announce_enter_gameplay_message>) {
            if (m.client_id == own_id) in_play = true;
        } else if constexpr (std::is_same_v<type, announce_leave_gameplay_message>) {
            if (m.client_id == own_id) in_play = false;
        } else if constexpr (std::is_same_v<type, translation_pack_update_message>) {
            if (counting) {
                ++snapshots;
                snapshot_bytes += size;
            }
        }
    });
}

void load_client::ask_for_place(int64_t now_us)
{
    if (teams.empty() || positions.empty()) return;
    if (asked_us >= 0 && now_us - asked_us < PLACE_WAIT_US) return;
    // Client i starts at place i, so a full lobby fills the places in
    // order and the clients past the last place watch.
    const std::size_t places = teams.size() * positions.size();
    // The first request keeps wanted at 0; a later one gets here only after the wait ran out, and
    // so moves on one place.
    if (asked_us >= 0) ++wanted;
    const std::size_t place = static_cast<std::size_t>(index) + wanted;
    if (place >= places) {
        spectating = true;
        return;
    }
    asked_us = now_us;
    // The team changes fastest: with 2 teams and 6 positions, place 3 is teams[1] with
    // positions[1], and place 12 is past the end.
    send(request_enter_gameplay_message{teams[place % teams.size()], positions[place / teams.size()]});
}

void load_client::send_step()
{
    if (!in_play) return;
    // step advances only in play, so the script starts at its beginning on entry, however long
    // joining took.
    send(input.changes(scripted_input::at(step++, index)));
}

void load_client::leave(bool polite)
{
    if (!host) return;
    if (polite && peer && connected) {
        enet_peer_disconnect(peer, 0);
        // The disconnect is only queued, so it must be flushed before the host is destroyed.
        enet_host_flush(host);
    }
    enet_host_destroy(host);
    // Cleared so that the destructor does not destroy the host again and pump returns at once.
    host = nullptr;
    peer = nullptr;
    connected = false;
    in_play = false;
}
