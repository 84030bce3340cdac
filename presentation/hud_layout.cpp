/*
 * Computes pixel rectangles, text positions, strings and alpha values from plain arguments,
 * keeping no state and drawing nothing. The score clock functions share one column grid, so the
 * clock takes the slot after the last team. For the mini-map, make_map_layout must run first: its
 * centre, scale and mode feed both projections.
 */
#include "presentation/hud_layout.h"

#include "common/helpers.h"

hud_rect score_clock_background(int teams)
{
    // Leaves a 4-pixel border around the boxes: with two teams they span x 32 to 476, the
    // background 28 to 480.
    return hud_rect(28, 28, (teams + 1) * SCORE_CLOCK_COLUMN + 36, 68);
}

hud_rect score_team_box(int index)
{
    return hud_rect(SCORE_CLOCK_LEFT + SCORE_CLOCK_COLUMN * index, SCORE_CLOCK_TOP,
                    SCORE_CLOCK_LEFT + SCORE_CLOCK_COLUMN * (index + 1), SCORE_CLOCK_TOP + 32);
}

hud_rect score_clock_box(int teams)
{
    // The clock sits in the column after the last team.
    return score_team_box(teams);
}

hud_point score_clock_text_position(int teams)
{
    return hud_point(SCORE_CLOCK_LEFT + SCORE_CLOCK_COLUMN * teams + SCORE_CLOCK_COLUMN / 2, 48);
}

std::wstring clock_round_suffix(int round, int rounds)
{
    // Without a positive round limit there is no overtime, just the round number. With rounds 3,
    // round 4 gives overtime 2, so " 2OT".
    if (rounds > 0 && round >= rounds) {
        const int overtime = round - rounds + 1;
        if (overtime > 1) return L" " + std::to_wstring(overtime) + L"OT";
        return L" OT";
    }
    if (round > 0) return L" " + std::to_wstring(round);
    return L"";
}

std::wstring clock_text(int clock_seconds, int round, int rounds)
{
    return wide_std_string(seconds_to_string(clock_seconds, true)) + clock_round_suffix(round, rounds);
}

int player_list_column_width(int statistics) { return 32 * statistics + 132; }

// The 16 is half a 32-pixel column: three statistics make the width 228, putting j 0 at 212 and j
// 3 at 116.
int player_list_statistic_x(int column_x, int column_width, int j) { return column_x + column_width - 32 * j - 16; }

int chat_line_alpha(int32_t age_ms, bool typing)
{
    if (typing) return 255;
    // Fades by one alpha step per 4 ms; at 7400 ms the result is 150.
    const int alpha = static_cast<int>(2000.0 - 0.25 * static_cast<double>(age_ms));
    if (alpha <= 0) return 0;
    return alpha > 255 ? 255 : alpha;
}

map_layout make_map_layout(int window_width, float scale, float map_width, float map_height, int mode)
{
    const float mw = scale * map_width;
    const float mh = scale * map_height;
    const int left = static_cast<int>(static_cast<float>(window_width) - mw);
    map_layout map;
    map.area = hud_rect(left, 0, static_cast<int>(static_cast<float>(left) + mw), static_cast<int>(mh));
    map.center = hud_point(static_cast<int>(mw / 2.0f + static_cast<float>(left)), static_cast<int>(mh / 2.0f));
    map.scale = scale;
    map.mode = mode;
    return map;
}

hud_point map_project(const map_layout& map, float x, float z)
{
    // Mode -1 negates both offsets, turning the map half a turn about its centre.
    const float mode = static_cast<float>(map.mode);
    const int dx = static_cast<int>(x * -map.scale * mode);
    const int dy = static_cast<int>(z * map.scale * mode);
    return hud_point(map.center.X + dx, map.center.Y + dy);
}

hud_rect map_net_rect(const map_layout& map, float x, float z, float width, float depth)
{
    // Mode multiplies the position but not the size, so left stays below right when flipped.
    const float mode = static_cast<float>(map.mode);
    return hud_rect(map.center.X + static_cast<int>(map.scale * (mode * x - 0.75f * width)),
                    map.center.Y + static_cast<int>(map.scale * (mode * z - 0.75f * depth)),
                    map.center.X + static_cast<int>(map.scale * (mode * x + 0.75f * width)),
                    map.center.Y + static_cast<int>(map.scale * (mode * z + 0.75f * depth)));
}

int map_background_alpha(float opacity) { return static_cast<int>(opacity * 255.0f); }

int map_marker_alpha(float opacity) { return static_cast<int>(opacity * 2.5f * 255.0f) & 0xFF; }
