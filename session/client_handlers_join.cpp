// A client's handling of joining, the server's settings, the participants
// and chat.

#include <cstdio>
#include <string>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "roster/client.h"
#include "session/client_handlers.h"

// The build sent here is the same engine.game->build that on_invalid_version shows the user as
// "Your version", next to the server's own number.
void on_request_identification(engine_instance& engine, const session_peer&, const request_identification_message&)
{
    std::printf("Server requested identification\n");
    engine.send_to_server(supply_identification_message{engine.game->build, engine.player_name, engine.game->handedness});
}

// Binds this machine to one of the known client records. The record must exist already, made by
// on_client_connected or on_client_listing; an id below 1 or one not found leaves the present
// binding as it was.
void on_confirm_identification(engine_instance& engine, const session_peer&, const confirm_identification_message& message)
{
    client* own = message.client_id > 0 ? engine.get_client_by_id(message.client_id) : nullptr;
    if (!own) return;
    // The flag is taken from the former local client first, so two records are not both marked
    // local after a second confirmation.
    if (engine.local_client && engine.local_client != own) engine.local_client->is_local = false;
    engine.local_client = own;
    own->is_local = true;
    // This may be null, since a client can be confirmed before it has a skater; client_send_update
    // sends nothing while it is.
    engine.local_player = own->player;
    engine.tell_view(MATCH_VIEW_SELECTION);
}

void on_invalid_version(engine_instance& engine, const session_peer&, const invalid_version_message& message)
{
    engine.add_to_chat_stack(L"You can not use this version on this server (Server version: " +
                             std::to_wstring(message.build) + L")  (Your version: " +
                             std::to_wstring(engine.game->build) + L")");
}

void on_client_connected(engine_instance& engine, const session_peer&, const client_connected_message& message)
{
    // Ids start at 1; and one id is one participant, however often it is
    // announced.
    if (message.client_id < 1 || engine.get_client_by_id(message.client_id)) return;
    client* c = engine.create_client();
    // Later messages name the participant by the server's id, so that id replaces whatever
    // create_client gave the record.
    c->id = message.client_id;
    c->name = message.name;
    // Without a team and a position, a player id in a client listing is passed over, so the
    // newcomer gets no skater that way until both are known.
    c->team = nullptr;
    c->position = nullptr;
    engine.add_to_chat_stack(wide_std_string(c->name + " has joined."));
}

void on_client_disconnected(engine_instance& engine, const session_peer&, const client_disconnected_message& message)
{
    std::printf("Server announced client %d has disconnected\n", message.client_id);
    client* c = message.client_id > 0 ? engine.get_client_by_id(message.client_id) : nullptr;
    if (!c) return;
    // The name is read before unload(), after which the record is not touched again.
    engine.add_to_chat_stack(wide_std_string(c->name + " has left."));
    // Both local pointers are dropped before the record is unloaded, so nothing reaches it through
    // them. With local_client null, ask_to_join and client_send_update return early.
    if (engine.local_client == c) {
        engine.local_client = nullptr;
        engine.local_player = nullptr;
    }
    c->unload();
}

void on_server_name(engine_instance& engine, const session_peer&, const server_name_message& message)
{
    engine.server_name = message.server_name;
    engine.add_to_chat_stack(wide_std_string(message.server_name));
}

void on_server_motd(engine_instance& engine, const session_peer&, const server_motd_message& message)
{
    engine.server_motd = message.server_motd;
    engine.add_to_chat_stack(wide_std_string(message.server_motd));
}

void on_server_mod(engine_instance& engine, const session_peer&, const server_mod_message& message)
{
    // The mod name picks a folder for assets: only a plain folder name.
    if (!is_plain_folder_name(message.mod)) {
        // After a refusal engine.mod keeps its former value.
        std::printf("Refusing a mod name from the server that is not a plain folder name\n");
        return;
    }
    engine.mod = message.mod;
}

void on_server_map_size(engine_instance& engine, const session_peer&, const server_map_size_message& message)
{
    engine.map_width = message.map_width;
    engine.map_height = message.map_height;
}

void on_server_tick_rate(engine_instance& engine, const session_peer&, const server_tick_rate_message& message)
{
    std::printf("tick rate received\n");
    engine.tick_rate = message.tick_rate;
}

void on_server_clear_mod(engine_instance& engine, const session_peer&, const server_clear_mod_message&)
{
    engine.unload_mod();
    // The selection window shows the old teams until the new ones arrive.
    engine.tell_view(MATCH_VIEW_SELECTION);
}

void on_engine_options(engine_instance& engine, const session_peer&, const engine_options_message& message)
{
    std::printf("engine options received\n");
    // Each option is optional in the message: one left out keeps its present value, while one sent
    // as false does switch it off.
    if (message.fullbright_players) engine.fullbright_players = *message.fullbright_players;
    if (message.fullbright_nets) engine.fullbright_nets = *message.fullbright_nets;
    if (message.shadows_tool) engine.shadows_tool = *message.shadows_tool;
    if (message.textured_active_object_shadows)
        engine.textured_active_object_shadows = *message.textured_active_object_shadows;
}

void on_chat_to_client(engine_instance& engine, const session_peer&, const chat_to_client_message& message)
{
    // Speaker id 0 means a line without a speaker. An id that matches no client is shown the same
    // way, as bare text; a known speaker "Ann" saying "hi" gives "Ann: hi".
    const client* speaker = message.speaker_id != 0 ? engine.get_client_by_id(message.speaker_id) : nullptr;
    engine.add_to_chat_stack(speaker ? wide_std_string(speaker->name) + L": " + message.text : message.text);
}
