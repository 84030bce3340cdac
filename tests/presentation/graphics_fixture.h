#pragma once
// An application object with its graphics layer open: on the null driver by
// default (no display needed), or in a real single-buffered window whose
// frames can be read back.

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <cstdlib>
#include <string>

#include "app/game_instance.h"
#include "presentation/graphics_instance.h"

class graphics_fixture : public ::testing::Test {
protected:
    game_instance app;
    graphics_instance* graphics = nullptr;
    std::string console;  // what initialize printed

    void SetUp() override
    {
        graphics = new graphics_instance();
        graphics->game = &app;
        app.graphics = graphics;
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        graphics->deinitialize();
        testing::internal::GetCapturedStdout();
        delete graphics;
        app.graphics = nullptr;
    }

    bool open(bool headless = true)
    {
        graphics->headless = headless;
        graphics->double_buffer = headless;
        testing::internal::CaptureStdout();
        const bool ok = graphics->initialize();
        console = testing::internal::GetCapturedStdout();
        return ok;
    }

    static bool have_display() { return std::getenv("DISPLAY") != nullptr; }
};
