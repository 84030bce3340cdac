// bench/bot_seeds.sh: the summary of several bots-only matches, checked on
// matches whose figures are known (a stand-in prints them for each seed).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A stand-in for bot_match: prints the match saved for the seed it is given,
// in bot_match's own format.
const char* const STAND_IN = R"(#!/bin/sh
[ "$1" = "--seed" ] || exit 3
cat "$(dirname "$0")/match_$2.txt"
)";

std::string match_text(int home_level, int away_level, int home_goals, int away_goals, int shots, double longest,
                       int over, double past, int falls)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  "bot_match: mod default, 12 skaters, 15.0 match minutes, seed 1\n"
                  "team       level goals shots taken touches possession\n"
                  "Kings          %d     %d     %d     5     200      50.0%%\n"
                  "Foxes          %d     %d     %d     5     150      45.0%%\n"
                  "longest untouched in play: %.1f s (puck at x 1, z 2)\n"
                  "untouched over 10 s: %d times, %.1f s past the mark in all\n"
                  "falls: %d, 0.010 per bot per minute; 0 of them within 5 s of one of 3 faceoffs\n"
                  "step cost with 12 skaters: mean 2500 us, p99 7000 us, max 9000 us over 1000 steps\n",
                  home_level, home_goals, shots, away_level, away_goals, 0, longest, over, past, falls);
    return text;
}

class bot_seeds : public ::testing::Test {
public:
    std::filesystem::path dir;

    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("korvane_bot_seeds_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "bot_match") << STAND_IN;
        std::filesystem::permissions(dir / "bot_match", std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void save(int seed, const std::string& text) { std::ofstream(dir / ("match_" + std::to_string(seed) + ".txt")) << text; }

    // The script's output and exit status for `arguments`.
    std::string run(const std::string& arguments, int* status)
    {
        const std::string command = "bash " KORVANE_SOURCE_DIR "/bench/bot_seeds.sh --bin " + (dir / "bot_match").string() +
                                    " " + arguments + " 2>&1";
        std::string out;
        FILE* p = popen(command.c_str(), "r");
        if (!p) return out;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), p)) out += buffer.data();
        const int rc = pclose(p);
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        return out;
    }
};

}  // namespace

TEST_F(bot_seeds, sums_up_the_matches_with_means_and_spreads)
{
    save(3, match_text(2, 2, 2, 1, 9, 18.0, 12, 30.0, 4));
    save(4, match_text(2, 2, 0, 3, 5, 22.0, 16, 50.0, 2));
    int status = -1;
    const std::string out = run("--seeds 3-4 --jobs 2", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("seed   3  goals 2-1  shots  9"), std::string::npos) << out;
    EXPECT_NE(out.find("seed   4  goals 0-3  shots  5"), std::string::npos) << out;
    EXPECT_NE(out.find("both teams scored in 1 of 2"), std::string::npos) << out;
    // Goals 3 and 3; shots 9 and 5; longest 18 and 22; past 30 and 50.
    EXPECT_NE(out.find("goals 3.0 +- 0.0, shots on net 7.0 +- 2.8"), std::string::npos) << out;
    EXPECT_NE(out.find("longest untouched 20.0 +- 2.8 s (at most 22.0 s)"), std::string::npos) << out;
    EXPECT_NE(out.find("14.0 +- 2.8 times, 40.0 +- 14.1 s past the mark"), std::string::npos) << out;
    EXPECT_EQ(out.find("the higher level"), std::string::npos) << out;
}

TEST_F(bot_seeds, equal_figures_have_no_spread)
{
    // Summed in floating point, ten equal figures such as 2.3 s can leave
    // the variance a rounding error below zero, and its root "nan".
    for (int seed = 1; seed <= 10; ++seed) save(seed, match_text(2, 2, 1, 1, 4, 9.9, 1, 2.3, 1));
    int status = -1;
    const std::string out = run("--seeds 1-10", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("nan"), std::string::npos) << out;
    EXPECT_NE(out.find("longest untouched 9.9 +- 0.0 s"), std::string::npos) << out;
    EXPECT_NE(out.find("1.0 +- 0.0 times, 2.3 +- 0.0 s past the mark"), std::string::npos) << out;
}

TEST_F(bot_seeds, counts_the_higher_levels_results_whichever_side_it_plays)
{
    save(1, match_text(3, 1, 2, 0, 4, 15.0, 3, 8.0, 1));  // the higher level at home wins
    save(2, match_text(1, 3, 1, 1, 4, 15.0, 3, 8.0, 1));  // a draw
    save(3, match_text(1, 3, 2, 1, 4, 15.0, 3, 8.0, 1));  // the higher level away loses
    int status = -1;
    const std::string out = run("--seeds 1-3", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("the higher level: won 1, drew 1, lost 1, goals 4 to 3"), std::string::npos) << out;
}

TEST_F(bot_seeds, refuses_what_it_cannot_run)
{
    struct bad_case { const char* arguments; const char* says; };
    const bad_case cases[] = {
        {"--seeds 5", "--seeds wants FIRST-LAST"},
        {"--seeds 4-2", "FIRST is after LAST"},
        {"--jobs 0", "--jobs wants a count"},
        {"--seed 3", "the seeds come from --seeds"},
    };
    for (const bad_case& c : cases) {
        int status = -1;
        const std::string out = run(c.arguments, &status);
        EXPECT_EQ(status, 2) << c.arguments;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.arguments << ": " << out;
    }
    // Matches that print nothing (a broken build) are an error, not a summary of none.
    int status = -1;
    std::string out = run("--seeds 7-8", &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("no match finished"), std::string::npos) << out;
    // One of two failing: the other is summed up, and the failure is told.
    save(7, match_text(2, 2, 1, 1, 6, 12.0, 2, 3.0, 0));
    out = run("--seeds 7-8", &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("both teams scored in 1 of 1"), std::string::npos) << out;
    EXPECT_NE(out.find("1 of 2 matches did not finish"), std::string::npos) << out;
}
