/*
 * Runs a table of argument lists through command_line::parse and checks whether each is accepted
 * and which options result.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

TEST(command_line, options)
{
    struct case_t {
        std::vector<std::string> args;
        bool valid;
        bool server;
        std::string mod;
        double quit_after;
    };
    // quit_after stays at -1.0 when the option is absent, while an explicit -1 is rejected.
    const case_t cases[] = {
        {{}, true, false, "default", -1.0},
        {{"--server"}, true, true, "default", -1.0},
        {{"--server", "--mod", "arcade", "--quit-after", "2.5"}, true, true, "arcade", 2.5},
        {{"--bogus"}, false, false, "default", -1.0},
        {{"--mod"}, false, false, "default", -1.0},
        {{"--mod", "../etc"}, false, false, "default", -1.0},
        {{"--mod", "a/b"}, false, false, "default", -1.0},
        {{"--mod", ".."}, false, false, "default", -1.0},
        {{"--quit-after", "soon"}, false, false, "default", -1.0},
        {{"--quit-after", "-1"}, false, false, "default", -1.0},
        {{"--quit-after", "nan"}, false, false, "default", -1.0},
    };
    for (const case_t& c : cases) {
        // A new object for each row, so no option carries over from the row before.
        command_line options;
        options.parse(c.args);
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(options.valid, c.valid) << what;
        // A rejected list must bring an error text; its other options are not compared.
        if (!c.valid) {
            EXPECT_FALSE(options.error.empty()) << what;
            continue;
        }
        EXPECT_EQ(options.server, c.server) << what;
        EXPECT_EQ(options.mod, c.mod) << what;
        EXPECT_DOUBLE_EQ(options.quit_after, c.quit_after) << what;
    }
}
