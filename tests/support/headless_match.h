#pragma once
// A match without a window or sound, built the way the application builds
// one but part by part: the application object (the global `game` points at
// it while it lives), then whatever a test, benchmark or fuzz target needs of
// a real ODE world, the match engine and the script host with a mod.
// It knows nothing of GoogleTest: console output goes where the caller sends
// it, and the caller sets the process clock if it needs a fake one.
//
//   headless_match m;                       // server role
//   m.open_server_match("default");         // physics, scripts, engine, mod
//   client* c = m.add_remote_client("joe"); // a network participant
//
//   headless_match c(match_role::client);   // a client machine mid-join
//   c.open_client_match();

#include <string>

#include <enet/enet.h>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "physics/physics_instance.h"
#include "roster/client.h"
#include "scripting/scripting_instance.h"

class headless_match {
public:
    game_instance app;
    physics_instance* physics = nullptr;
    scripting_instance* scripting = nullptr;
    engine_instance* engine = nullptr;
    // The connection every network client added here has: never used to
    // send (sends go through the outgoing queue), only seen to exist.
    ENetPeer stand_in_peer{};

    explicit headless_match(match_role role = match_role::server)
    {
        game = &app;
        app.network_type = role;
        app.graphics_enabled = false;
        app.sound_enabled = false;
    }
    headless_match(const headless_match&) = delete;
    headless_match& operator=(const headless_match&) = delete;

    ~headless_match()
    {
        close();
        if (game == &app) game = nullptr;
    }

    // The physics layer for the current role.
    physics_instance* open_physics()
    {
        if (!physics) {
            physics = new physics_instance();
            physics->game = &app;
            app.physics = physics;
            physics->initialize();
        }
        return physics;
    }

    // The script host without a script.
    scripting_instance* open_scripting()
    {
        if (!scripting) {
            scripting = new scripting_instance();
            scripting->game = &app;
            app.scripting = scripting;
            scripting->initialize();
        }
        return scripting;
    }

    // The script host with the mod's script compiled, nothing run.
    bool open_scripting(const std::string& mod)
    {
        open_scripting();
        return scripting->load_script(("data/mods/" + mod + "/mod.as").c_str());
    }

    // An engine that has not begun: no mod, no clock, no loop.
    engine_instance* open_engine()
    {
        if (!engine) {
            engine = new engine_instance();
            engine->game = &app;
            app.engine = engine;
        }
        return engine;
    }

    // The mod loaded the way a match start does: the host rebuilt, the
    // script compiled, "void _initialize()" run and a game started.
    void load_mod(const std::string& mod)
    {
        open_engine()->mod = mod;
        engine->load_mod();
    }

    // Physics, script host and engine with `mod` loaded: a server's match
    // just before its first loop pass.
    void open_server_match(const std::string& mod = "default")
    {
        open_physics();
        open_scripting();
        load_mod(mod);
    }

    // A client machine's match before the server's world arrives (built
    // with match_role::client): physics without gravity and an engine, no
    // script host, nothing listed yet. Feed it the server's messages.
    engine_instance* open_client_match()
    {
        open_physics();
        return open_engine();
    }

    // A participant as the server registers one that joined over the
    // network: numbered, named, connected and listed with the remote clients.
    client* add_remote_client(const std::string& name)
    {
        client* c = open_engine()->create_client();
        c->name = name;
        c->peer = &stand_in_peer;
        engine->remote_clients.push_back(c);
        return c;
    }

    // Ends the match the way the application does (scripts told, everyone
    // out of play, the mod's objects and the clients unloaded) and deletes
    // the engine. Without `deinitialize` the engine is only deleted.
    void close_engine(bool deinitialize = true)
    {
        if (!engine) return;
        if (deinitialize) engine->deinitialize();
        app.engine = nullptr;
        delete engine;
        engine = nullptr;
    }

    void close_scripting()
    {
        if (!scripting) return;
        scripting->deinitialize();
        app.scripting = nullptr;
        delete scripting;
        scripting = nullptr;
    }

    void close_physics()
    {
        if (!physics) return;
        physics->deinitialize();
        app.physics = nullptr;
        delete physics;
        physics = nullptr;
    }

    // Everything that is open, in the order the application releases it.
    void close()
    {
        close_engine();
        close_scripting();
        close_physics();
    }
};
