/*
 * Fills the engine's session hooks with functions that forward to whichever endpoint the engine
 * holds. Opening picks the role from the game's network type and creates the endpoint; the other
 * hooks test the endpoint pointers first, so before opening and after closing they do nothing.
 * Closing detaches, shuts down and deletes what opening created.
 */
#include "session/network_sessions.h"

#include "app/game_instance.h"
#include "common/session_hooks.h"
#include "engine/engine_instance.h"
#include "roster/client.h"
#include "session/client_session.h"
#include "session/server_session.h"

namespace {

void open_session(engine_instance* engine)
{
    game_instance* game = engine->game;
    if (game->network_type.is_server() && !engine->server_endpoint) {
        engine->server_endpoint = new server_session(engine);
        // A dedicated server without its host serves nobody: the match ends
        // and the process says so in its exit status.
        if (!engine->server_endpoint->server_initialize()) {
            // The endpoint stays set after a failure: without a host its tick and wait return at
            // once, and close_session still deletes it.
            engine->quit_requested = true;
            game->exit_status = 1;
        }
    } else if (game->network_type.is_client() && !engine->client_endpoint) {
        engine->client_endpoint = new client_session(engine);
        engine->client_endpoint->join_team_id = game->join_team_id;
        engine->client_endpoint->join_position_id = game->join_position_id;
        // The result is dropped because, unlike a server without its host, a client without a
        // connection keeps its match running.
        engine->client_endpoint->client_initialize();
    }
}

void tick_session(engine_instance* engine)
{
    if (engine->server_endpoint) engine->server_endpoint->server_tick();
    if (engine->client_endpoint) engine->client_endpoint->client_tick();
}

bool wait_for_traffic(engine_instance* engine, int32_t ms)
{
    if (engine->server_endpoint) return engine->server_endpoint->wait(ms);
    if (engine->client_endpoint) return engine->client_endpoint->wait(ms);
    return false;
}

bool server_unwatched(const engine_instance* engine)
{
    // A peer that has connected but not identified itself already counts as a watcher.
    return engine->server_endpoint && engine->server_endpoint->connections.empty();
}

void send_update(engine_instance* engine)
{
    if (engine->client_endpoint) engine->client_endpoint->client_send_update();
}

void send_full_game_contents(engine_instance* engine, client* target)
{
    if (engine->server_endpoint && target) engine->server_endpoint->server_send_full_game_contents(*target);
}

void close_session(engine_instance* engine)
{
    if (server_session* server = engine->server_endpoint) {
        // The pointer is cleared before the shutdown, so a hook called meanwhile finds no endpoint
        // instead of one half torn down.
        engine->server_endpoint = nullptr;
        server->server_deinitialize();
        delete server;
    }
    if (client_session* connection = engine->client_endpoint) {
        engine->client_endpoint = nullptr;
        connection->client_deinitialize();
        delete connection;
    }
}

}  // namespace

void install_network_sessions(session_hooks& hooks)
{
    hooks.open = open_session;
    hooks.tick = tick_session;
    hooks.wait = wait_for_traffic;
    hooks.unwatched = server_unwatched;
    hooks.send_update = send_update;
    hooks.send_full_game_contents = send_full_game_contents;
    hooks.close = close_session;
}
