// Geometry and texts of the overlays and the mini-map, checked without a
// window.

#include <gtest/gtest.h>

#include "presentation/hud_layout.h"

namespace {

TEST(score_clock, two_teams_put_the_clock_box_at_328_to_476)
{
    EXPECT_EQ(score_clock_box(2), hud_rect(328, 32, 476, 64));
    EXPECT_EQ(score_clock_text_position(2), hud_point(402, 48));
    EXPECT_EQ(score_team_box(0), hud_rect(32, 32, 180, 64));
    EXPECT_EQ(score_team_box(1), hud_rect(180, 32, 328, 64));
    EXPECT_EQ(score_clock_background(2), hud_rect(28, 28, 480, 68));
    // Without teams the clock takes the first column.
    EXPECT_EQ(score_clock_box(0), hud_rect(32, 32, 180, 64));
}

TEST(score_clock, round_suffixes)
{
    const struct {
        int clock, round, rounds;
        const wchar_t* text;
    } cases[] = {
        {125, 0, 4, L"2:05"},      // before the first round
        {125, 1, 4, L"2:05 1"},    // the round number itself
        {5, 3, 4, L"0:05 3"},
        {125, 4, 4, L"2:05 OT"},   // the last round counts as overtime
        {125, 5, 4, L"2:05 2OT"},
        {125, 6, 4, L"2:05 3OT"},
        {3725, 2, 0, L"1:2:05 2"},  // no round limit: never overtime
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        EXPECT_EQ(clock_text(c.clock, c.round, c.rounds), c.text);
    }
}

TEST(chat, lines_fade_from_7000_ms_and_vanish_at_8000)
{
    const struct {
        int32_t age;
        bool typing;
        int alpha;
    } cases[] = {
        {0, false, 255},    {6980, false, 255}, {6984, false, 254}, {7000, false, 250},
        {7996, false, 1},   {7997, false, 0},   {8000, false, 0},   {60000, false, 0},
        {60000, true, 255},  // the open chat line shows every line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(chat_line_alpha(c.age, c.typing), c.alpha);
    }
}

TEST(player_list, three_statistics_make_228_pixel_columns)
{
    const int width = player_list_column_width(3);
    EXPECT_EQ(width, 228);
    const int x = 32 + width;  // second team's column
    EXPECT_EQ(player_list_statistic_x(x, width, 0), x + 212) << "first statistic rightmost";
    EXPECT_EQ(player_list_statistic_x(x, width, 2), x + 148);
    EXPECT_EQ(player_list_statistic_x(x, width, 3), x + 116) << "position left of the last statistic";
    EXPECT_EQ(player_list_column_width(0), 132);
}

TEST(mini_map, sits_in_the_top_right_corner)
{
    const map_layout map = make_map_layout(1024, 2.0f, 60.0f, 30.0f, 1);
    EXPECT_EQ(map.area, hud_rect(904, 0, 1024, 60));
    EXPECT_EQ(map.center, hud_point(964, 30));
}

TEST(mini_map, projection_turns_with_the_map_mode)
{
    const struct {
        int mode;
        float x, z;
        hud_point offset;
    } cases[] = {
        {1, 10, 5, {-20, 10}},
        {-1, 10, 5, {20, -10}},
        {1, 0.3f, -0.3f, {0, 0}},  // truncated toward zero on both sides
        {1, -0.7f, 0.7f, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const map_layout map = make_map_layout(1024, 2.0f, 60.0f, 30.0f, c.mode);
        EXPECT_EQ(map_project(map, c.x, c.z), map.center + c.offset);
    }
}

TEST(mini_map, nets_keep_their_x_and_grow_by_half)
{
    const map_layout map = make_map_layout(1024, 1.0f, 100.0f, 100.0f, 1);
    const hud_point c = map.center;
    EXPECT_EQ(map_net_rect(map, 0, 40, 4, 2), hud_rect(c.X - 3, c.Y + 38, c.X + 3, c.Y + 41));
    // Unlike a skater at x 10, a net at x 10 lies to the right of the centre.
    EXPECT_EQ(map_net_rect(map, 10, 0, 4, 2).UpperLeftCorner.X, c.X + 7);
    EXPECT_LT(map_project(map, 10, 0).X, c.X);
}

TEST(mini_map, alphas_and_the_marker_wrap)
{
    const struct {
        float opacity;
        int background, marker;
    } cases[] = {
        {0.2f, 51, 127},
        {0.4f, 102, 255},
        {0.5f, 127, 62},  // 318 keeps its low 8 bits
        {1.0f, 255, 125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opacity);
        EXPECT_EQ(map_background_alpha(c.opacity), c.background);
        EXPECT_EQ(map_marker_alpha(c.opacity), c.marker);
    }
}

}  // namespace
