/*
 * Writes and reads the messages of joining and of the server's settings. Each write() streams the
 * id byte and then the fields, and the matching read() must extract them in that same order and
 * type, since plain fields carry no tags. A read() first reports whether the packet held every
 * field, and some then refuse a complete value they cannot accept. The engine options differ: they
 * travel as a tagged list, so absent flags are legal.
 */
#include "network/network_messages_join.h"

#include <cmath>

#include "network/network_property.h"
#include "network/network_text.h"

void request_identification_message::write(network_packet& packet) const { packet << message_id; }
// With no fields there is nothing to run short, so the default read_result, the success value
// here, is returned.
read_result request_identification_message::read(network_packet&) { return {}; }

void supply_identification_message::write(network_packet& packet) const
{
    packet << message_id << build << player_name << handedness;
}

read_result supply_identification_message::read(network_packet& packet)
{
    packet >> build >> player_name >> handedness;
    // Cleaning edits the name in place and does not affect the result, which depends on
    // packet.valid alone.
    sanitize_network_text(player_name, network_text_rule::player_name);
    return read_result::fixed(packet.valid);
}

void confirm_identification_message::write(network_packet& packet) const { packet << message_id << client_id; }

read_result confirm_identification_message::read(network_packet& packet)
{
    packet >> client_id;
    return read_result::fixed(packet.valid);
}

void invalid_version_message::write(network_packet& packet) const { packet << message_id << build; }

read_result invalid_version_message::read(network_packet& packet)
{
    packet >> build;
    return read_result::fixed(packet.valid);
}

void server_name_message::write(network_packet& packet) const { packet << message_id << server_name; }

read_result server_name_message::read(network_packet& packet)
{
    packet >> server_name;
    sanitize_network_text(server_name, network_text_rule::chat_text);
    return read_result::fixed(packet.valid);
}

void server_motd_message::write(network_packet& packet) const { packet << message_id << server_motd; }

read_result server_motd_message::read(network_packet& packet)
{
    packet >> server_motd;
    sanitize_network_text(server_motd, network_text_rule::chat_text);
    return read_result::fixed(packet.valid);
}

void server_mod_message::write(network_packet& packet) const { packet << message_id << mod; }

read_result server_mod_message::read(network_packet& packet)
{
    packet >> mod;
    // A short packet is reported before the name is judged, so truncation is not mistaken for a
    // refused value.
    if (!packet) return read_result::fixed(false);
    return network_file_name_fits(mod) ? read_result{} : read_result::refused();
}

void server_map_size_message::write(network_packet& packet) const
{
    packet << message_id << map_width << map_height;
}

read_result server_map_size_message::read(network_packet& packet)
{
    packet >> map_width >> map_height;
    if (!packet) return read_result::fixed(false);
    // One bad dimension refuses both: width 60 with a NaN height gives refused().
    return std::isfinite(map_width) && std::isfinite(map_height) ? read_result{} : read_result::refused();
}

void server_tick_rate_message::write(network_packet& packet) const { packet << message_id << tick_rate; }

read_result server_tick_rate_message::read(network_packet& packet)
{
    packet >> tick_rate;
    if (!packet) return read_result::fixed(false);
    // Any value from 1 to 255 passes.
    return tick_rate != 0 ? read_result{} : read_result::refused();
}

void server_clear_mod_message::write(network_packet& packet) const { packet << message_id; }
read_result server_clear_mod_message::read(network_packet&) { return {}; }

namespace {

// Row order matters: write() and read() pair row i with entry i of their flags arrays, so all
// three must change together.
constexpr tag_schema engine_options_schema[] = {
    {NETWORK_DATA_TYPE_ENGINE_FULLBRIGHT_PLAYERS, value_kind::boolean},
    {NETWORK_DATA_TYPE_ENGINE_FULLBRIGHT_NETS, value_kind::boolean},
    {NETWORK_DATA_TYPE_ENGINE_SHADOWS_TOOL, value_kind::boolean},
    {NETWORK_DATA_TYPE_ENGINE_TEXTURED_ACTIVE_OBJECT_SHADOWS, value_kind::boolean},
};

}  // namespace

void engine_options_message::write(network_packet& packet) const
{
    std::vector<property> list;
    const std::optional<bool>* flags[] = {&fullbright_players, &fullbright_nets, &shadows_tool,
                                          &textured_active_object_shadows};
    // The first dereference reaches the optional and tests presence, not value: a flag set to
    // false is still sent, an empty one is skipped.
    for (std::size_t i = 0; i < 4; ++i)
        if (*flags[i]) list.push_back({engine_options_schema[i].tag, **flags[i]});
    packet << message_id;
    write_property_list(packet, engine_options_schema, list);
}

read_result engine_options_message::read(network_packet& packet)
{
    *this = {};
    std::vector<property> list;
    const read_result result = read_property_list(packet, engine_options_schema, list);
    std::optional<bool>* flags[] = {&fullbright_players, &fullbright_nets, &shadows_tool,
                                    &textured_active_object_shadows};
    // Flags whose tag is not in the list stay empty after the reset above. If a tag occurs twice,
    // the later value wins.
    for (const property& p : list)
        for (std::size_t i = 0; i < 4; ++i)
            if (p.tag == engine_options_schema[i].tag) *flags[i] = std::get<bool>(p.value);
    return result;
}
