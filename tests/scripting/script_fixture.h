#pragma once
// A server-role match with a real physics layer and script host, no window,
// no sound and no running loop; console output is captured per step.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_match.h"

class script_match : public ::testing::Test {
protected:
    headless_match match;
    game_instance& app = match.app;
    engine_instance*& engine = match.engine;

    void SetUp() override
    {
        testing::internal::CaptureStdout();
        match.open_physics();
        match.open_scripting();
        match.open_engine();
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        match.close();
        testing::internal::GetCapturedStdout();
    }

    // Loads the mod the way a match start does and returns the console text.
    std::string load(const std::string& mod)
    {
        testing::internal::CaptureStdout();
        match.load_mod(mod);
        return testing::internal::GetCapturedStdout();
    }

    std::string run(const std::string& declaration)
    {
        testing::internal::CaptureStdout();
        app.scripting->run_void_function(declaration);
        return testing::internal::GetCapturedStdout();
    }
};

// Position of `needle` in `text`, or npos; for order checks.
inline std::size_t find_in(const std::string& text, const std::string& needle, std::size_t from = 0)
{
    return text.find(needle, from);
}
