/*
 * Drives the settings code of game_instance against real files in a temporary folder: tests set
 * fields or write a settings text, load or save, then check fields, console output or the bytes
 * written. Two sets of defaults appear in the expectations: the constructor's (name Player,
 * handedness -1), which a first start writes out, and the loader's for keys that a readable file
 * lacks (Gamer, 1). The role decides which network sections are read, so it must be set before
 * load(). Display mode values live in a separate graphics object that the application only points
 * to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_instance.h"
#include "presentation/graphics_instance.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as stored, which the byte-exact comparison needs. A file that cannot
// be opened reads as an empty string.
std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path& path, const std::string& text)
{
    // Replaces any earlier content. The stream is a temporary, so the file is flushed and closed
    // when this statement ends, before a following load() opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// An application with a settings file in a private folder; no window is ever
// opened (graphics disabled), the graphics layer only holds its fields.
class configuration : public ::testing::Test {
protected:
    fs::path dir;
    game_instance app;
    graphics_instance graphics;

    void SetUp() override
    {
        // The folder carries the test's name, so tests of this fixture running in parallel
        // processes do not overwrite each other's config.ini.
        dir = fs::temp_directory_path() /
              ("korvane_config_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted run may have left its folder behind, and an old config.ini would turn a first
        // start into a normal load.
        fs::remove_all(dir);
        fs::create_directories(dir);
        app.config_path = (dir / "config.ini").string();
        app.graphics = &graphics;
        app.graphics_enabled = false;
        // The starting role for the tests here; those about the client or local role change it
        // before loading.
        app.network_type = match_role::server;
    }

    void TearDown() override
    {
        // Members are destroyed in reverse order, graphics before app, so the pointer is cleared
        // while its target still exists.
        app.graphics = nullptr;
        fs::remove_all(dir);
    }

    // Loads from config_path and returns what was printed meanwhile. It expects success even when
    // no file can be read or written, because initialize_configuration returns true then too.
    std::string load()
    {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(app.initialize_configuration());
        return testing::internal::GetCapturedStdout();
    }
};

}  // namespace

TEST_F(configuration, first_start_on_the_server_writes_the_defaults_byte_exact)
{
    // The constructor draws a random password; a fixed one makes the whole file predictable.
    app.server_password = "12345";
    const std::string out = load();
    // The first read fails, the defaults are written, and the second read finds them: hence two
    // loading lines and one failure.
    EXPECT_EQ(out,
              "Loading Configuration...\nCan't Load 'config.ini'\nLoading Configuration...\nConfiguration Loaded!\n");
    // The text ends without a newline after the last value. Both server_port and port show 27586
    // because they are written from the one field app.port.
    EXPECT_EQ(read_file(app.config_path),
              "[player]\nname=Player\n\n"
              "[controls]\nmouse_sensitivity=1.000000\nhandedness=-1\n\n"
              "[display]\nfov=105.000000\nmap_scale=0.250000\nmap_opacity=0.200000\n\n"
              "[graphics]\nwidth=1024\nheight=768\ndepth=16\nrate=60\nfullscreen=0\ncolorblind=0\nantialias=16\n\n"
              "[sound]\nvolume_master=1.000000\nvolume_atmosphere=1.000000\nvolume_objects=1.000000\n"
              "volume_arena_sounds=1.000000\nvolume_menu_music=1.000000\nvolume_arena_music=1.000000\n"
              "volume_gui=1.000000\n\n"
              "[client]\nserver_ip=localhost\nserver_port=27586\n\n"
              "[server]\nname=Untitled Server\nmotd=Welcome to untitled server\nport=27586\ntick_rate=30\n"
              "password=12345\n\n"
              "[bots]\nskill=2");
    // Read back: the constructor's values survive, the file's are used.
    EXPECT_EQ(app.player_name, "Player");
    EXPECT_EQ(app.handedness, -1);
    EXPECT_EQ(app.server_password, "12345");
}

TEST_F(configuration, default_password_is_five_random_digits)
{
    // No configuration is loaded here, so these passwords come straight from the constructor.
    const game_instance a;
    const game_instance b;
    const game_instance c;
    for (const std::string& p : {a.server_password, b.server_password, c.server_password}) {
        ASSERT_EQ(p.size(), 5u);
        for (char ch : p) EXPECT_TRUE(ch >= '0' && ch <= '9');
    }
    // Three draws from 90000 values all equal would mean a fixed password.
    EXPECT_FALSE(a.server_password == b.server_password && b.server_password == c.server_password);
}

TEST_F(configuration, unwritable_path_tries_twice_and_keeps_the_fields)
{
    // Inside a folder that does not exist: neither readable nor writable,
    // even for root.
    app.config_path = (dir / "missing" / "config.ini").string();
    // The write between the two attempts fails as well, so the second read reports the same
    // failure as the first.
    const std::string out = load();
    EXPECT_EQ(out, "Loading Configuration...\nCan't Load 'config.ini'\nLoading Configuration...\nCan't Load "
                   "'config.ini'\n");
    // With no readable file the constructor's values stay. The loader's own defaults, Gamer and 1,
    // apply only once a file has been opened.
    EXPECT_EQ(app.player_name, "Player");
    EXPECT_EQ(app.handedness, -1);
}

TEST_F(configuration, missing_keys_take_the_file_defaults)
{
    // Covers both ways a key can be missing: [player] is present but empty, while [controls],
    // [display], [server] and [bots] are absent altogether.
    write_file(app.config_path, "[player]\n[graphics]\nwidth=800\n");
    load();
    // The loader replaces the constructor's Player, -1 and "Welcome to untitled server" with
    // defaults of its own, so a missing key does not mean an unchanged field.
    EXPECT_EQ(app.player_name, "Gamer");
    EXPECT_EQ(app.handedness, 1);
    EXPECT_EQ(app.server_motd, "Welcome to Untitled Server");
    EXPECT_EQ(graphics.width, 800);
    EXPECT_EQ(graphics.depth, 16);  // no depth line: a 16-bit window
    EXPECT_FLOAT_EQ(app.fov, 105.0f);
    EXPECT_EQ(app.tick_rate, 30);
    EXPECT_EQ(app.bot_skill, 2);
}

TEST_F(configuration, fov_is_read_as_an_integer)
{
    write_file(app.config_path, "[display]\nfov=90.7\n");
    load();
    // The fraction is cut off, not rounded: 90.7 gives 90, where rounding would give 91.
    EXPECT_FLOAT_EQ(app.fov, 90.0f);
}

TEST_F(configuration, round_trip_keeps_every_value_but_the_fov_fraction)
{
    // Apart from the random password, each value set here differs from what a new game_instance or
    // graphics_instance starts with, so a field that loading never touched would show up below.
    app.player_name = "Skater";
    app.mouse_sensitivity = 1.5f;
    app.handedness = 1;
    app.fov = 90.5f;
    app.map_scale = 0.35f;
    app.map_opacity = 0.5f;
    graphics.width = 1280;
    graphics.height = 720;
    graphics.depth = 32;
    graphics.rate = 75;
    graphics.fullscreen = 1;
    graphics.antialias = 4;
    app.colorblind = 1;
    app.volume_master = 0.5f;
    app.volume_gui = 0.25f;
    app.server_name = "Rink";
    app.server_motd = "Hello";
    app.port = 30000;
    app.tick_rate = 60;
    app.server_password = "54321";
    app.bot_skill = 3;
    app.save_configuration();

    // A second application with its own graphics object shares nothing with the first but the file
    // path, so the values checked below can only have come through the file.
    game_instance fresh;
    graphics_instance fresh_graphics;
    fresh.config_path = app.config_path;
    fresh.graphics = &fresh_graphics;
    fresh.graphics_enabled = false;
    fresh.network_type = match_role::server;
    // Captured only to keep the console quiet; the text is thrown away.
    testing::internal::CaptureStdout();
    fresh.initialize_configuration();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(fresh.player_name, "Skater");
    EXPECT_FLOAT_EQ(fresh.mouse_sensitivity, 1.5f);
    EXPECT_EQ(fresh.handedness, 1);
    // 90.5 was saved, but reading takes the integer part.
    EXPECT_FLOAT_EQ(fresh.fov, 90.0f);
    EXPECT_FLOAT_EQ(fresh.map_scale, 0.35f);
    EXPECT_FLOAT_EQ(fresh.map_opacity, 0.5f);
    EXPECT_EQ(fresh_graphics.width, 1280);
    EXPECT_EQ(fresh_graphics.height, 720);
    EXPECT_EQ(fresh_graphics.depth, 32);
    EXPECT_EQ(fresh_graphics.rate, 75);
    EXPECT_EQ(fresh_graphics.fullscreen, 1);
    EXPECT_EQ(fresh_graphics.antialias, 4);
    EXPECT_EQ(fresh.colorblind, 1);
    EXPECT_FLOAT_EQ(fresh.volume_master, 0.5f);
    EXPECT_FLOAT_EQ(fresh.volume_gui, 0.25f);
    EXPECT_EQ(fresh.server_name, "Rink");
    EXPECT_EQ(fresh.server_motd, "Hello");
    EXPECT_EQ(fresh.port, 30000);
    EXPECT_EQ(fresh.tick_rate, 60);
    EXPECT_EQ(fresh.server_password, "54321");
    EXPECT_EQ(fresh.bot_skill, 3);
    // fresh_graphics is destroyed before fresh, as locals go in reverse order, so the link is cut
    // first as in TearDown.
    fresh.graphics = nullptr;
}

// Apart from the password: a client's options screen saves the file, and
// must not replace the server's password with this process's random one.
TEST_F(configuration, client_role_ignores_the_server_section_but_writes_it_back)
{
    // The two sections hold different ports, 4000 and 5000, so the port that ends up in the field
    // tells which section was read.
    write_file(app.config_path, "[client]\nserver_ip=10.1.2.3\nserver_port=4000\n"
                                "[server]\nname=Elsewhere\nport=5000\ntick_rate=99\npassword=11111\n");
    app.network_type = match_role::client;
    app.server_password = "22222";
    load();
    EXPECT_EQ(app.server_ip, "10.1.2.3");
    EXPECT_EQ(app.port, 4000);
    // The constructor's name and tick rate remain, not Elsewhere and 99.
    EXPECT_EQ(app.server_name, "Untitled Server");
    EXPECT_EQ(app.tick_rate, 30);

    app.save_configuration();
    const std::string text = read_file(app.config_path);
    // The [server] section is rebuilt from memory, so Elsewhere gives way to Untitled Server and
    // the shared port field puts the client's 4000 there. Only the password keeps the file's
    // value, 11111 and not the 22222 set above.
    EXPECT_NE(text.find("[server]\nname=Untitled Server\nmotd=Welcome to untitled server\nport=4000\ntick_rate=30\n"
                        "password=11111"),
              std::string::npos)
        << text;
}

TEST_F(configuration, local_role_reads_only_the_password_of_the_network_sections)
{
    // Both sections hold values that differ from the constructor's, so reading either of them
    // would change a field checked below.
    write_file(app.config_path, "[client]\nserver_ip=10.1.2.3\n[server]\nname=Elsewhere\n");
    app.network_type = match_role::local;
    app.server_password = "22222";
    load();
    EXPECT_EQ(app.server_ip, "localhost");
    EXPECT_EQ(app.server_name, "Untitled Server");
    EXPECT_EQ(app.server_password, "22222") << "no password in the file: the default stays";

    // The admin command of local play answers to the configured password.
    write_file(app.config_path, "[server]\npassword=31415\n");
    // Loads into the same application again, so 31415 must replace the 22222 that the first load
    // left in place.
    load();
    EXPECT_EQ(app.server_password, "31415");
}

// Every setting the file can hold, as one line of text.
std::string settings_of(const game_instance& a, const graphics_instance& g)
{
    // The server password is not part of the line. Floats print with six significant digits,
    // enough to tell the table's values from the defaults.
    std::ostringstream s;
    s << a.player_name << ' ' << a.handedness << ' ' << a.colorblind << ' ' << a.server_name << ' ' << a.server_motd
      << ' ' << a.server_ip << ' ' << a.port << ' ' << a.tick_rate << ' ' << a.mouse_sensitivity << ' ' << a.fov << ' '
      << a.map_scale << ' ' << a.map_opacity << ' ' << a.volume_master << ' ' << a.volume_atmosphere << ' '
      << a.volume_objects << ' ' << a.volume_arena_sounds << ' ' << a.volume_menu_music << ' '
      << a.volume_arena_music << ' ' << a.volume_gui << ' ' << g.width << ' ' << g.height << ' ' << g.depth << ' '
      << g.rate << ' ' << g.fullscreen << ' ' << g.vsync << ' ' << g.antialias << ' ' << a.bot_skill;
    return s.str();
}

// A value the game cannot use prints one "Ignoring" line naming the key and
// the value as written, and leaves every setting as an empty file would; a
// value at the edge of its range is taken.
TEST_F(configuration, values_out_of_range_are_ignored_with_a_line_and_keep_the_default)
{
    struct case_t {
        // 0 in rows that need [server] read, 1 for [client] and -1 for the [bots] rows.
        int role;  // the sections read depend on it
        const char* file;
        const char* line;  // the console line, or null when the value is taken
    };
    // Limits are probed from both sides, such as width 16384 taken and 16385 ignored. 4294967297
    // is 2^32 + 1, which 32 bits would cut to 1, and the 20-digit width does not fit 64 bits
    // either. nan fails each ordered comparison, so a check that only asks "below 0 or above 1"
    // would let it through. A value that is taken must differ from the loader's default:
    // handedness uses -1 because a missing key already gives 1.
    const case_t cases[] = {
        {0, "[graphics]\nrate=0\n", "Ignoring graphics rate 0: it must be between 1 and 1000\n"},
        {0, "[graphics]\nrate=-5\n", "Ignoring graphics rate -5: it must be between 1 and 1000\n"},
        {0, "[graphics]\nrate=144\n", nullptr},
        {0, "[graphics]\nrate=1000\n", nullptr},
        // Beyond what the setting holds: once taken and cut to 1 or below.
        {0, "[graphics]\nrate=4294967297\n", "Ignoring graphics rate 4294967297: it must be between 1 and 1000\n"},
        {0, "[server]\ntick_rate=0\n", "Ignoring tick_rate 0: it must be between 1 and 255\n"},
        {0, "[server]\ntick_rate=300\n", "Ignoring tick_rate 300: it must be between 1 and 255\n"},
        {0, "[server]\ntick_rate=255\n", nullptr},
        {0, "[graphics]\nheight=-100\n", "Ignoring height -100: it must be between 240 and 16384\n"},
        {0, "[graphics]\nheight=240\n", nullptr},
        {0, "[graphics]\nwidth=319\n", "Ignoring width 319: it must be between 320 and 16384\n"},
        {0, "[graphics]\nwidth=16385\n", "Ignoring width 16385: it must be between 320 and 16384\n"},
        {0, "[graphics]\nwidth=99999999999999999999\n",
         "Ignoring width 99999999999999999999: it must be between 320 and 16384\n"},
        {0, "[graphics]\nwidth=16384\n", nullptr},
        {0, "[graphics]\ndepth=8\n", "Ignoring depth 8: it must be between 16 and 32\n"},
        {0, "[graphics]\ndepth=32\n", nullptr},
        {0, "[graphics]\nfullscreen=2\n", "Ignoring fullscreen 2: it must be 0 or 1\n"},
        {0, "[graphics]\nvsync=-1\n", "Ignoring vsync -1: it must be 0 or 1\n"},
        {0, "[graphics]\ncolorblind=7\n", "Ignoring colorblind 7: it must be 0 or 1\n"},
        {0, "[graphics]\nantialias=17\n", "Ignoring antialias 17: it must be between 0 and 16\n"},
        {0, "[graphics]\nantialias=-1\n", "Ignoring antialias -1: it must be between 0 and 16\n"},
        {0, "[graphics]\nantialias=0\n", nullptr},
        {0, "[display]\nfov=-5\n", "Ignoring fov -5: it must be between 30 and 150\n"},
        {0, "[display]\nfov=151\n", "Ignoring fov 151: it must be between 30 and 150\n"},
        {0, "[display]\nfov=30\n", nullptr},
        {0, "[display]\nmap_scale=1e9\n", "Ignoring map_scale 1e9: it must be a number between 0 and 1\n"},
        {0, "[display]\nmap_scale=nan\n", "Ignoring map_scale nan: it must be a number between 0 and 1\n"},
        {0, "[display]\nmap_scale=0\n", nullptr},
        {0, "[display]\nmap_opacity=-0.1\n", "Ignoring map_opacity -0.1: it must be a number between 0 and 1\n"},
        {0, "[display]\nmap_opacity=1\n", nullptr},
        {0, "[sound]\nvolume_master=2\n", "Ignoring volume_master 2: it must be a number between 0 and 1\n"},
        {0, "[sound]\nvolume_gui=inf\n", "Ignoring volume_gui inf: it must be a number between 0 and 1\n"},
        {0, "[sound]\nvolume_arena_music=-1\n",
         "Ignoring volume_arena_music -1: it must be a number between 0 and 1\n"},
        {0, "[sound]\nvolume_objects=0.5\n", nullptr},
        {0, "[controls]\nmouse_sensitivity=0\n",
         "Ignoring mouse_sensitivity 0: it must be a number above 0 and at most 1000\n"},
        {0, "[controls]\nmouse_sensitivity=-inf\n",
         "Ignoring mouse_sensitivity -inf: it must be a number above 0 and at most 1000\n"},
        // Finite as a double, infinite once stored.
        {0, "[controls]\nmouse_sensitivity=1e60\n",
         "Ignoring mouse_sensitivity 1e60: it must be a number above 0 and at most 1000\n"},
        {0, "[controls]\nmouse_sensitivity=1000\n", nullptr},
        {0, "[controls]\nmouse_sensitivity=0.01\n", nullptr},
        {0, "[controls]\nhandedness=0\n", "Ignoring handedness 0: it must be 1 or -1\n"},
        {0, "[controls]\nhandedness=-1\n", nullptr},
        {0, "[server]\nport=-1\n", "Ignoring port -1: it must be between 1 and 65535\n"},
        {0, "[server]\nport=65536\n", "Ignoring port 65536: it must be between 1 and 65535\n"},
        {0, "[server]\nport=65535\n", nullptr},
        {1, "[client]\nserver_port=0\n", "Ignoring server_port 0: it must be between 1 and 65535\n"},
        {1, "[client]\nserver_port=1\n", nullptr},
        {-1, "[bots]\nskill=0\n", "Ignoring bots skill 0: it must be between 1 and 3\n"},
        {-1, "[bots]\nskill=4\n", "Ignoring bots skill 4: it must be between 1 and 3\n"},
        {-1, "[bots]\nskill=3\n", nullptr},
    };
    for (const case_t& c : cases) {
        app.network_type = match_role::from_value(c.role);
        // The baseline is an empty file loaded under the same role. Fields this role does not read
        // may still hold values from earlier rows, but they then appear on both sides of the
        // comparison.
        write_file(app.config_path, "");
        load();
        const std::string defaults = settings_of(app, graphics);

        write_file(app.config_path, c.file);
        const std::string out = load();
        const std::string loading = "Loading Configuration...\n";
        const std::string loaded = "Configuration Loaded!\n";
        // The complaint must stand between the two usual lines, and a value that is taken must
        // print nothing extra.
        EXPECT_EQ(out, loading + (c.line ? c.line : "") + loaded) << c.file;
        // Works in both directions: rate=0 has a line, so the settings must equal the baseline;
        // rate=144 has none, so they must differ.
        EXPECT_EQ(settings_of(app, graphics) == defaults, c.line != nullptr) << c.file;
    }
}

TEST_F(configuration, malformed_file_keeps_what_could_be_parsed)
{
    // The broken line has no equals sign and stands between two good entries.
    write_file(app.config_path, "[player]\nname=Kept\nthis line is broken\n[controls]\nhandedness=1\n");
    load();
    EXPECT_EQ(app.player_name, "Kept");
    // The constructor's -1 has been replaced, so the broken line did not make the loader give up
    // on the file.
    EXPECT_EQ(app.handedness, 1);
}
