#pragma once
// A match of the local role with its graphics layer open (the null driver by
// default, so no display is needed) and a local user whose skater is a bare
// record: the control code only writes its control fields and the camera
// needs only its look-target node. Input arrives
// through the real event receiver.

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <cstdlib>
#include <string>

#include "input/irrlicht_event_receiver.h"
#include "presentation/graphics_instance.h"
#include "presentation/match_view.h"
#include "roster/client.h"
#include "skater/player.h"
#include "tests/support/headless_match.h"

class control_fixture : public ::testing::Test {
protected:
    // The local role's application and engine; the graphics layer is added.
    headless_match match{match_role::local};
    game_instance& app = match.app;
    engine_instance*& engine = match.engine;
    graphics_instance* graphics = nullptr;
    irrlicht_event_receiver* input = nullptr;
    player* skater = nullptr;
    std::string console;  // what the graphics layer printed while opening

    void SetUp() override
    {
        app.graphics_enabled = true;
        graphics = new graphics_instance();
        graphics->game = &app;
        app.graphics = graphics;
        match.open_engine();
    }

    void TearDown() override
    {
        if (engine->local_client) engine->local_client->player = nullptr;
        engine->local_player = nullptr;
        delete skater;
        for (client* c : engine->clients) delete c;
        engine->clients.clear();
        match.close_engine(false);
        testing::internal::CaptureStdout();
        graphics->deinitialize();
        testing::internal::GetCapturedStdout();
        delete graphics;
        app.graphics = nullptr;
    }

    // Opens the graphics layer (a real single-buffered window when
    // headless is false).
    bool open(bool headless = true)
    {
        graphics->headless = headless;
        graphics->double_buffer = headless;
        testing::internal::CaptureStdout();
        const bool ok = graphics->initialize();
        console = testing::internal::GetCapturedStdout();
        input = graphics->event_receiver;
        // The window part comes with the graphics layer.
        engine->open_view();
        return ok;
    }

    // The local user, with a skater unless `with_skater` is false.
    void join(bool with_skater = true)
    {
        engine->local_client = engine->create_client();
        engine->local_client->is_local = true;
        if (!with_skater) return;
        skater = new player();
        skater->id = 1;
        skater->game = &app;
        skater->_client = engine->local_client;
        engine->local_client->player = skater;
        engine->local_player = skater;
        // Every skater built with graphics has its look target; without it
        // the camera would take the user for a spectator.
        if (graphics->initialized)
            skater->head_node = graphics->scene_manager->addEmptySceneNode(nullptr, -1);
    }

    void key(irr::EKEY_CODE code, bool down)
    {
        irr::SEvent e{};
        e.EventType = irr::EET_KEY_INPUT_EVENT;
        e.KeyInput.Key = code;
        e.KeyInput.PressedDown = down;
        input->OnEvent(e);
    }

    // Press and let go: a one-shot command.
    void tap(irr::EKEY_CODE code)
    {
        key(code, true);
        key(code, false);
    }

    void mouse(irr::EMOUSE_INPUT_EVENT kind, float wheel = 0.0f)
    {
        irr::SEvent e{};
        e.EventType = irr::EET_MOUSE_INPUT_EVENT;
        e.MouseInput.Event = kind;
        e.MouseInput.Wheel = wheel;
        input->OnEvent(e);
    }

    // The local control part of one simulation step.
    void step()
    {
        engine->view->mouse_speed();
        engine->view->perform_camera();
        engine->view->perform_local();
        engine->view->perform_keys();
    }

    static bool have_display() { return std::getenv("DISPLAY") != nullptr; }
};
