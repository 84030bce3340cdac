// Finding sound files (mod folder first, then the shared folder), the console
// lines that report it, and a layer without sound that stays silent.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "sound/sound_instance.h"
#include "sound/sound_source.h"
#include "tests/sound/sound_test_support.h"

namespace fs = std::filesystem;

namespace {

// A machine with a sound card would otherwise open it: allow no output driver
// at all, so the default device fails here as it does on a server without
// audio. OpenAL Soft reads this on its first call; loopback devices are
// unaffected.
const int no_output_driver = setenv("ALSOFT_DRIVERS", "no_such_driver", 1);

const char* const STOCK_OGG = KORVANE_BINARY_DIR "/data/sound/puck/puck_tap_1.ogg";
const char* const BANNER = "===============================\nInitializing Sound...\n===============================\n";

// Runs each case in a fresh runnable tree of its own under /tmp.
class sound_lookup : public testing::Test {
protected:
    fs::path previous_directory;
    fs::path root;
    game_instance app;
    engine_instance engine;
    sound_instance sound;

    void SetUp() override
    {
        previous_directory = fs::current_path();
        root = fs::temp_directory_path() / ("korvane_sound_lookup_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::current_path(root);
        engine.mod = "testmod";
        sound.game = &app;
    }

    void TearDown() override
    {
        sound.deinitialize();
        fs::current_path(previous_directory);
        fs::remove_all(root);
    }

    static void place(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        fs::copy_file(STOCK_OGG, path, fs::copy_options::overwrite_existing);
    }
};

TEST_F(sound_lookup, mod_folder_first_then_shared_folder)
{
    const std::string name = "puck/puck_tap_1.ogg";
    const std::string mod_path = "data/mods/testmod/sound/" + name;
    const std::string shared_path = "data/sound/" + name;
    const std::string finding = "Finding " + name + "\n";
    struct case_t {
        const char* label;
        bool with_engine;
        bool in_mod;
        bool in_shared;
        std::string expected_output;
    } cases[] = {
        {"both present: the mod's file wins", true, true, true, finding + "Loading " + mod_path + "\n"},
        {"only the shared file", true, false, true, finding + "Loading " + shared_path + "\n"},
        {"only the mod's file", true, true, false, finding + "Loading " + mod_path + "\n"},
        {"neither", true, false, false, finding + "Not found \n"},
        {"no match: the mod folder is not searched", false, true, true, finding + "Loading " + shared_path + "\n"},
        {"no match and only a mod file", false, true, false, finding + "Not found \n"},
    };
    ASSERT_TRUE(initialize_loopback(sound));
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all("data");
        if (c.in_mod) place(mod_path);
        if (c.in_shared) place(shared_path);
        app.engine = c.with_engine ? &engine : nullptr;

        testing::internal::CaptureStdout();
        sound_source* source = sound.load_sound(name);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected_output);
        const bool expect_found = c.expected_output.find("Loading") != std::string::npos;
        EXPECT_EQ(source != nullptr, expect_found);
        if (source) {
            EXPECT_GT(source->frames, 0);
            sound.unload_sound(source);
        }
    }
    app.engine = nullptr;
}

TEST_F(sound_lookup, undecodable_file_gives_no_source)
{
    ASSERT_TRUE(initialize_loopback(sound));
    fs::create_directories("data/sound/puck");
    std::ofstream("data/sound/puck/broken.ogg") << "not an ogg stream";

    testing::internal::CaptureStdout();
    EXPECT_EQ(sound.load_sound("puck/broken.ogg"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Finding puck/broken.ogg\nLoading data/sound/puck/broken.ogg\n"
              "Unable to decode data/sound/puck/broken.ogg\n");
    EXPECT_TRUE(sound.sources.empty());
}

// The server role and a machine without audio output: initialize reports
// (or not) and every later call does nothing, even with the file present.
TEST_F(sound_lookup, without_sound_every_call_is_inert)
{
    place("data/sound/puck/puck_tap_1.ogg");
    app.engine = &engine;
    struct case_t {
        const char* label;
        bool sound_enabled;
        std::string initialize_output;
    } cases[] = {
        {"server role", false, ""},
        {"no output device", true, std::string(BANNER) + "Unable to initialize sound!\n"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.label);
        sound_instance layer;
        layer.game = &app;
        app.sound_enabled = c.sound_enabled;

        testing::internal::CaptureStdout();
        EXPECT_FALSE(layer.initialize());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.initialize_output);
        EXPECT_FALSE(layer.initialized);
        EXPECT_EQ(layer.device, nullptr);

        testing::internal::CaptureStdout();
        EXPECT_EQ(layer.load_sound("puck/puck_tap_1.ogg"), nullptr);
        EXPECT_FALSE(layer.play_3d(nullptr, 1.0f, 2.0f, 3.0f, 100.0f, false));
        EXPECT_FALSE(layer.play_2d(nullptr, false));
        layer.process();
        layer.unload_sound(nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    app.engine = nullptr;
    app.sound_enabled = true;
    (void)no_output_driver;
}

}  // namespace
