// The dedicated server as a real process: start-up lines, config.ini on first
// start, scripted and signalled stops; and how a client process ends.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/korvane_process.h"


// Every server here listens on a port the system picks: a fixed one is taken
// by any other server on the machine (a parallel test, a developer's game),
// and a server that cannot listen ends at once.

TEST(server_process, scripted_run_starts_writes_config_and_stops_cleanly)
{
    const fs::path dir = fresh_run_dir("scripted");
    korvane_process server(dir, {"--server", "--port", "0", "--quit-after", "1"});
    ASSERT_GT(server.pid, 0);
    EXPECT_EQ(server.wait_exit(20000), 0) << server.output;
    EXPECT_TRUE(in_order(server.output, {"Server version...", "Loading Configuration...", "Can't Load 'config.ini'",
                                         "Loading Configuration...", "Configuration Loaded!",
                                         "Initializing Engine... (Mod: default)", "Starting Engine Loop...",
                                         "De-Initializing Engine...", "Unloading resources...", "Finished unloading",
                                         "De-Initializing Game...", "De-Initializing Scripting..."}))
        << server.output;
    EXPECT_TRUE(fs::exists(dir / "config.ini"));
    // The admin password is a secret: it is never printed.
    std::ifstream config(dir / "config.ini");
    std::string line, password;
    while (std::getline(config, line))
        if (line.rfind("password=", 0) == 0) password = line.substr(9);
    ASSERT_EQ(password.size(), 5u);
    // The picked port is five digits too and may match by chance.
    std::string output = server.output;
    const std::size_t listening = output.find("Listening on UDP port ");
    ASSERT_NE(listening, std::string::npos) << output;
    output.erase(listening, output.find('\n', listening) - listening);
    EXPECT_EQ(output.find(password), std::string::npos);
    fs::remove_all(dir);
}

TEST(server_process, signals_end_the_match_through_the_normal_shutdown)
{
    for (int sig : {SIGTERM, SIGINT}) {
        const fs::path dir = fresh_run_dir("signal" + std::to_string(sig));
        korvane_process server(dir, {"--server", "--port", "0"});
        ASSERT_GT(server.pid, 0);
        ASSERT_TRUE(server.wait_for("Starting Engine Loop...", 20000)) << server.output;
        kill(server.pid, sig);
        EXPECT_EQ(server.wait_exit(10000), 0) << "signal " << sig << "\n" << server.output;
        EXPECT_TRUE(in_order(server.output, {"Starting Engine Loop...", "De-Initializing Engine...",
                                             "De-Initializing Scripting..."}))
            << server.output;
        fs::remove_all(dir);
    }
}

TEST(server_process, bad_options_print_the_usage_and_exit_2)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frobnicate"}, {"--mod", "../../etc"}, {"--quit-after"}}) {
        const fs::path dir = fresh_run_dir("usage");
        korvane_process server(dir, args);
        EXPECT_EQ(server.wait_exit(10000), 2) << args[0];
        EXPECT_NE(server.output.find("Usage: korvane"), std::string::npos) << server.output;
        EXPECT_FALSE(fs::exists(dir / "config.ini"));
        fs::remove_all(dir);
    }
}

// A client that played sound closes its device on exit: OpenAL otherwise
// complains "alc_cleanup: 1 device not closed". The null output stands in
// for a sound card, the null video driver for a display.
TEST(client_process, exit_closes_the_sound_device_and_the_window)
{
    const fs::path dir = fresh_run_dir("client_exit");
    setenv("ALSOFT_DRIVERS", "null", 1);
    korvane_process client(dir, {"--headless"});
    unsetenv("ALSOFT_DRIVERS");
    ASSERT_GT(client.pid, 0);
    ASSERT_TRUE(client.wait_for("Initializing Sound...", 20000)) << client.output;
    kill(client.pid, SIGTERM);
    EXPECT_EQ(client.wait_exit(10000), 0) << client.output;
    EXPECT_EQ(client.output.find("Unable to initialize sound!"), std::string::npos) << client.output;
    EXPECT_TRUE(in_order(client.output, {"Initializing Sound...", "De-Initializing Sound...",
                                         "De-Initializing Graphics..."}))
        << client.output;
    EXPECT_EQ(client.output.find("not closed"), std::string::npos) << client.output;
    fs::remove_all(dir);
}
