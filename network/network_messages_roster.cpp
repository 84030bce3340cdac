/*
 * Encodes and decodes the messages about clients, teams and chat. Apart from the statistics, which
 * carry a counted array, they have a fixed layout: values are streamed in one order, and one look
 * at the packet's validity at the end covers them, since a failed read makes the later ones fail
 * too. Received names and chat lines pass through the sanitizer before the caller gets them.
 */
#include "network/network_messages_roster.h"

#include <algorithm>

#include "network/network_text.h"

void client_connected_message::write(network_packet& packet) const { packet << message_id << client_id << name; }

read_result client_connected_message::read(network_packet& packet)
{
    packet >> client_id >> name;
    // Runs even after a failed read; name is empty then, because the string read clears its target
    // first.
    sanitize_network_text(name, network_text_rule::player_name);
    return read_result::fixed(packet.valid);
}

void client_disconnected_message::write(network_packet& packet) const { packet << message_id << client_id; }

read_result client_disconnected_message::read(network_packet& packet)
{
    packet >> client_id;
    return read_result::fixed(packet.valid);
}

void request_enter_gameplay_message::write(network_packet& packet) const
{
    packet << message_id << team_id << position_id;
}

read_result request_enter_gameplay_message::read(network_packet& packet)
{
    packet >> team_id >> position_id;
    return read_result::fixed(packet.valid);
}

void announce_enter_gameplay_message::write(network_packet& packet) const
{
    packet << message_id << client_id << player_id << team_id << position_id;
}

read_result announce_enter_gameplay_message::read(network_packet& packet)
{
    packet >> client_id >> player_id >> team_id >> position_id;
    return read_result::fixed(packet.valid);
}

void request_leave_gameplay_message::write(network_packet& packet) const { packet << message_id; }
read_result request_leave_gameplay_message::read(network_packet&) { return {}; }

void announce_leave_gameplay_message::write(network_packet& packet) const { packet << message_id << client_id; }

read_result announce_leave_gameplay_message::read(network_packet& packet)
{
    packet >> client_id;
    return read_result::fixed(packet.valid);
}

void statistic_update_message::write(network_packet& packet) const
{
    packet << message_id << client_id << static_cast<int32_t>(values.size());
    for (float v : values) packet << v;
}

// A count of 50 is limited to 20 and the values after those stay unread. A count of 5 with 12
// bytes left keeps three values and returns cut_short; a count of 0 succeeds with an empty list.
read_result statistic_update_message::read(network_packet& packet)
{
    int32_t count = 0;
    packet >> client_id >> count;
    values.clear();
    if (!packet) return read_result::fixed(false);
    // Must come before reserve(): a negative count cast to size_t would become a huge size.
    if (count < 0) return read_result::refused();
    const int32_t kept = std::min(count, NETWORK_STATISTIC_MAX_COUNT);
    values.reserve(static_cast<std::size_t>(kept));
    for (int32_t i = 0; i < kept; ++i) {
        float v = 0.0f;
        packet >> v;
        if (!packet) {
            read_result r;
            r.status = read_status::cut_short;
            return r;
        }
        values.push_back(v);
    }
    return {};
}

void score_update_message::write(network_packet& packet) const { packet << message_id << team_id << score; }

read_result score_update_message::read(network_packet& packet)
{
    packet >> team_id >> score;
    return read_result::fixed(packet.valid);
}

void chat_to_server_message::write(network_packet& packet) const { packet << message_id << text; }

read_result chat_to_server_message::read(network_packet& packet)
{
    packet >> text;
    sanitize_network_text(text, network_text_rule::chat_text);
    return read_result::fixed(packet.valid);
}

void chat_to_client_message::write(network_packet& packet) const
{
    packet << message_id << speaker_id << kind << text;
}

read_result chat_to_client_message::read(network_packet& packet)
{
    // The kind byte sits between the four-byte speaker and the text's count, so a changed order
    // here or in write() would shift everything after it.
    packet >> speaker_id >> kind >> text;
    sanitize_network_text(text, network_text_rule::chat_text);
    return read_result::fixed(packet.valid);
}
