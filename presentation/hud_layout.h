#pragma once
// Geometry and texts of the overlays and the mini-map, apart from the drawing
// so that they can be checked without a window. Pixels from the window's top
// left corner; divisions are integer divisions and float-to-int conversions
// truncate toward zero, exactly as the overlays draw them.

#include <cstdint>
#include <string>

#include <irrlicht/position2d.h>
#include <irrlicht/rect.h>

using hud_rect = irr::core::rect<irr::s32>;
using hud_point = irr::core::position2d<irr::s32>;

// Score clock: one 148-pixel box per team from x 32, then the clock box.
constexpr int SCORE_CLOCK_COLUMN = 148;
constexpr int SCORE_CLOCK_LEFT = 32;
constexpr int SCORE_CLOCK_TOP = 32;

hud_rect score_clock_background(int teams);
hud_rect score_team_box(int index);
hud_rect score_clock_box(int teams);
// Centre of the clock text.
hud_point score_clock_text_position(int teams);
// What follows the time: " 2" in round 2, " OT" in the first overtime round
// (round == rounds), " 2OT" in the next; nothing before the first round.
std::wstring clock_round_suffix(int round, int rounds);
// The time ("m:ss", hours when there are any) and its round suffix.
std::wstring clock_text(int clock_seconds, int round, int rounds);

// Player list: 132 pixels for the name and position plus 32 per statistic.
int player_list_column_width(int statistics);
// Centre x of statistic column j (0 is the rightmost) in a team column that
// starts at column_x; j == statistics gives the position column.
int player_list_statistic_x(int column_x, int column_width, int j);

// Chat: alpha of a line added age_ms ago; 0 when it (and every older line) is
// no longer drawn. Opaque for 6980 ms, gone at 8000 ms; always 255 while the
// chat line is open.
int chat_line_alpha(int32_t age_ms, bool typing);
constexpr int CHAT_VISIBLE_LINES = 15;

// The mini-map's place in the top right corner and its projection of the
// world's X/Z plane (height ignored).
struct map_layout {
    hud_rect area;  // background rectangle
    hud_point center;
    float scale = 1.0f;  // pixels per world unit
    int mode = 1;        // +1, or -1 when flipped
};

map_layout make_map_layout(int window_width, float scale, float map_width, float map_height, int mode);
hud_point map_project(const map_layout& map, float x, float z);
// A net's rectangle: 1.5 times its width and depth, its yaw ignored. Unlike a
// projected point, its x is not negated.
hud_rect map_net_rect(const map_layout& map, float x, float z, float width, float depth);
int map_background_alpha(float opacity);
// 2.5 times the background alpha, kept to its low 8 bits: opacities above 0.4
// wrap around (0.5 gives 318, drawn as 62).
int map_marker_alpha(float opacity);
