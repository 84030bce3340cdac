// The 2D overlays of a match frame: score clock or player list, chat, the
// mini-map, the big status texts and the debug readout. They only read the
// match; layout numbers live in hud_layout.

#include <array>
#include <string>
#include <vector>

#include <irrlicht/irrlicht.h>
#include <ode/ode.h>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "presentation/match_view.h"
#include "input/irrlicht_event_receiver.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/hud_layout.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "skater/player.h"

using namespace irr;

namespace {

// One channel value, passed three times to make black. The alpha passed before it decides how dark
// the box looks.
constexpr int OVERLAY_BLACK = 0;

// Alpha comes first, then the colour. Each value keeps only its low eight bits, so 256 wraps to 0
// rather than clamping to 255. The driver is used unchecked: callers test it before their first
// fill.
void fill(graphics_instance* graphics, const hud_rect& r, int a, int red, int green, int blue)
{
    graphics->driver->draw2DRectangle(video::SColor(static_cast<u32>(a) & 0xFF, static_cast<u32>(red) & 0xFF,
                                                    static_cast<u32>(green) & 0xFF, static_cast<u32>(blue) & 0xFF),
                                      r);
}

// The team's stick colour, or white when the team or its colour is missing.
void stick_rgb(const team* t, int& r, int& g, int& b)
{
    // White goes in before the early return because callers pass uninitialised variables and use
    // them right away.
    r = g = b = 255;
    if (!t || !t->color_stick) return;
    r = t->color_stick->r;
    g = t->color_stick->g;
    b = t->color_stick->b;
}

// A double in the C library's six-decimal form, cut two places after the
// point ("12.345678" -> "12.34").
std::wstring two_places(const std::string& text)
{
    // The cut keeps the point plus two digits and never rounds: "1.999000" becomes "1.99". Text
    // without a point, such as "nan" or "inf", passes through whole.
    const std::size_t point = text.find('.');
    const std::string cut = point == std::string::npos ? text : text.substr(0, point + 3);
    return wide_std_string(cut);
}

// A null client gives an empty name, so callers can pass a skater's client without testing it.
std::wstring name_of(const client* c) { return c ? wide_std_string(c->name) : std::wstring(); }

}  // namespace

// The overlays are painted in call order, so a later one covers an earlier one where they meet.
// While Tab is down the player list replaces the score clock; without an event receiver the clock
// is shown.
void match_view::draw_2d()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->driver) return;
    if (graphics->event_receiver && graphics->event_receiver->key_down(KEY_TAB))
        draw_player_list();
    else
        draw_score_clock();
    draw_chat();
    draw_map();
    // Graphics elements draw nothing of their own.
    draw_status_text();
    draw_debug();
}

// The layout helpers take the number of teams, so the background, the clock box and the clock text
// have to be given the same n as the loop that draws the team boxes.
void match_view::draw_score_clock()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->driver) return;
    const int n = static_cast<int>(engine->teams.size());

    fill(graphics, score_clock_background(n), 50, OVERLAY_BLACK, OVERLAY_BLACK, OVERLAY_BLACK);
    for (int i = 0; i < n; ++i) {
        // A null entry still gets its box, in white with no abbreviation and a score of 0, so the
        // boxes after it keep their places.
        const team* t = engine->teams[static_cast<std::size_t>(i)];
        int r, g, b;
        stick_rgb(t, r, g, b);
        const hud_rect box = score_team_box(i);
        fill(graphics, box, 50, r, g, b);
        graphics->set_color(255, 255, 255, 255);
        graphics->draw_shadow_text(box.UpperLeftCorner.X + 8, 48, TEXT_SIZE_LARGEST, t ? t->abbreviation : L"",
                                   false, true);
        graphics->draw_shadow_text(box.LowerRightCorner.X - 24, 48, TEXT_SIZE_LARGEST,
                                   std::to_wstring(t ? t->score : 0), true, true);
    }

    fill(graphics, score_clock_box(n), 100, OVERLAY_BLACK, OVERLAY_BLACK, OVERLAY_BLACK);
    const hud_point clock = score_clock_text_position(n);
    graphics->set_color(255, 255, 255, 255);
    graphics->draw_shadow_text(clock.X, clock.Y, TEXT_SIZE_LARGEST, clock_text(engine->game_clock, engine->game_round, engine->game_rounds),
                               true, true);

    // Uses the white set for the clock text. At zero or below the line disappears.
    if (engine->game_pause_time > 0)
        graphics->draw_shadow_text(33, 96, TEXT_SIZE_LARGEST,
                                   L"Game resumes in " + wide_std_string(seconds_to_string(engine->game_pause_time, true)),
                                   false, true);
}

// Lays out one column per team, then a column for clients without a skater. All columns share the
// statistics-dependent width except the last, which is 200 wide. Rows are 24 pixels apart,
// starting below the statistic headings at y 74.
void match_view::draw_player_list()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->driver) return;
    const int stats = static_cast<int>(engine->statistics.size());
    const int team_count = static_cast<int>(engine->teams.size());
    const int client_count = static_cast<int>(engine->clients.size());
    const int width = player_list_column_width(stats);

    // The panel is tall enough for all clients to be listed in one column. The right edge at 240
    // past the team columns leaves 8 pixels beside the last column, which starts at 32 and is 200
    // wide; the left margin is 8 as well.
    fill(graphics, hud_rect(24, 24, team_count * width + 240, 24 * client_count + 104), 50, OVERLAY_BLACK,
         OVERLAY_BLACK, OVERLAY_BLACK);

    for (int s = 0; s < team_count; ++s) {
        const team* t = engine->teams[static_cast<std::size_t>(s)];
        if (!t) continue;
        // The position follows the index s, so a skipped null team leaves an empty column instead
        // of shifting its neighbours.
        const int x = 32 + s * width;
        int r, g, b;
        stick_rgb(t, r, g, b);
        fill(graphics, hud_rect(x, 32, x + width, 64), 255, r, g, b);
        graphics->set_color(255, 255, 255, 255);
        graphics->draw_shadow_text(x + width / 2, 44, TEXT_SIZE_SMALL, t->name, true, true);

        // This colour stays in force for the headings and for the player rows below; the next team
        // sets white again for its name.
        graphics->set_color(r, g, b, 255);
        for (int j = 0; j < stats; ++j) {
            const statistic* st = engine->statistics[static_cast<std::size_t>(j)];
            graphics->draw_shadow_text(player_list_statistic_x(x, width, j), 74, TEXT_SIZE_SMALLEST,
                                       st ? st->abbreviation : L"", true, false);
        }
        // Row 0 is the line of statistic headings at y 74, so the first player lands at 74 + 24 =
        // 98. Null players don't advance the row and leave no gap.
        int row = 1;
        for (player* p : t->players) {
            if (!p) continue;
            const client* c = p->_client;
            const int y = 74 + 24 * row;
            ++row;
            graphics->draw_shadow_text(x + 4, y, TEXT_SIZE_SMALLEST, name_of(c), false, false);
            for (int j = 0; j < stats; ++j) {
                int value = 0;
                // A client's stats can be shorter than the match's list of statistics, and a
                // skater can have no client; both show 0 here instead of reading past the end.
                if (c && j < static_cast<int>(c->stats.size()))
                    value = static_cast<int>(c->stats[static_cast<std::size_t>(j)]);
                graphics->draw_shadow_text(player_list_statistic_x(x, width, j), y, TEXT_SIZE_SMALLEST,
                                           std::to_wstring(value), true, false);
            }
            // The position takes the slot one past the last statistic: with three statistics,
            // slots 0 to 2 hold values and slot 3 the position.
            graphics->draw_shadow_text(player_list_statistic_x(x, width, stats), y, TEXT_SIZE_SMALLEST,
                                       p->position ? p->position->abbreviation : L"", true, false);
        }
    }

    // Begins where the last team column ends. Two teams with a width of 300 put it at 632, its
    // right edge at 832 and the panel's at 840.
    const int x = 32 + team_count * width;
    fill(graphics, hud_rect(x, 32, x + 200, 64), 255, 0, 0, 0);
    graphics->set_color(255, 255, 255, 200);
    graphics->draw_shadow_text(x + 100, 43, TEXT_SIZE_SMALL, L"Spectating", true, true);
    int m = 0;
    for (const client* c : engine->clients) {
        // A client with a skater belongs in the team columns, so only the others are listed here.
        // The row counter m advances only for listed clients.
        if (!c || c->player) continue;
        // The dark copy sits one pixel up and left and has to come first, or it would cover part
        // of the white name.
        graphics->set_color(0, 0, 0, 200);
        graphics->draw_shadow_text(x + 3, 73 + 24 * m, TEXT_SIZE_SMALLEST, name_of(c), false, false);
        graphics->set_color(255, 255, 255, 255);
        graphics->draw_shadow_text(x + 4, 74 + 24 * m, TEXT_SIZE_SMALLEST, name_of(c), false, false);
        ++m;
    }
}

void match_view::draw_chat()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->driver) return;
    // The difference to chat_times is used as a line's age, so both must come from the same clock.
    const int32_t now = process_time_ms();
    const int h = graphics->height;

    for (int i = 0; i < CHAT_VISIBLE_LINES && i < engine->chat_stack_size; ++i) {
        const int alpha = chat_line_alpha(now - engine->chat_times[i], chat_typing);
        if (alpha <= 0) break;  // every older line has faded too
        // An empty line is skipped but keeps its slot, since the height depends on i.
        if (engine->chat_lines[i].empty()) continue;
        graphics->set_color(255, 255, 255, alpha);
        graphics->draw_shadow_text(2, h - 50 - 20 * i, TEXT_SIZE_SMALL, engine->chat_lines[i], false, false);
    }

    if (chat_typing) {
        fill(graphics, hud_rect(0, h - 25, graphics->width, h), 100, 0, 0, 0);
        graphics->set_color(255, 255, 255, 255);
        // The typed text is read from the edit box on each draw, so the strip shows its current
        // content; with no box the strip stays empty.
        graphics->draw_shadow_text(2, h - 23, TEXT_SIZE_SMALL, chat_box ? std::wstring(chat_box->getText()) : L"",
                                   false, false);
    }
}

// First collects the lines for the current game state, then paints them all in two passes. States
// other than the three tested here add no lines and draw nothing.
void match_view::draw_status_text()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->driver) return;
    const int cx = graphics->width / 2;
    const int cy = graphics->height / 2;

    // The shadow height is stored per line because it is not one pixel above the text for all of
    // them.
    struct line {
        std::wstring text;
        int y;
        int shadow_y;
        int font;
    };
    std::vector<line> lines;
    // White remains when there is no scorer or winning team, and for the intermission.
    int r = 255, g = 255, b = 255;

    if (engine->game_state == GAME_STATE_TEAM_POINT) {
        if (engine->last_scorer) stick_rgb(engine->last_scorer->team, r, g, b);
        lines.push_back({L"GOAL", cy - 64, cy - 65, TEXT_SIZE_LARGEST});
        if (engine->last_scorer) lines.push_back({name_of(engine->last_scorer), cy, cy - 1, TEXT_SIZE_MEDIUM});
        // The assists are tested separately and have fixed heights, so a missing first assist
        // leaves a gap rather than moving the second one up.
        if (engine->last_assist_1) lines.push_back({name_of(engine->last_assist_1), cy + 32, cy + 31, TEXT_SIZE_SMALL});
        if (engine->last_assist_2) lines.push_back({name_of(engine->last_assist_2), cy + 64, cy + 63, TEXT_SIZE_SMALL});
    } else if (engine->game_state == GAME_STATE_GAME_OVER) {
        if (engine->winning_team) stick_rgb(engine->winning_team, r, g, b);
        lines.push_back({L"GAME OVER", cy - 64, cy - 65, TEXT_SIZE_LARGEST});
        // Without a winning team the headline stands alone; the deciding client is named only
        // together with a winner.
        if (engine->winning_team) {
            lines.push_back({L"Winners:", cy, cy - 1, TEXT_SIZE_LARGE});
            // The team name's shadow keeps the same height.
            lines.push_back({engine->winning_team->name, cy + 32, cy + 32, TEXT_SIZE_MEDIUM});
            if (engine->winning_client)
                lines.push_back({L"On a goal by " + name_of(engine->winning_client), cy + 64, cy + 63, TEXT_SIZE_MEDIUM});
        }
    } else if (engine->game_state == GAME_STATE_ROUND_OVER) {
        lines.push_back({L"INTERMISSION", cy, cy - 1, TEXT_SIZE_LARGEST});
        lines.push_back({L"Game resumes in " + wide_std_string(seconds_to_string(engine->game_pause_time, true)), cy + 64,
                         cy + 63, TEXT_SIZE_SMALL});
    }
    if (lines.empty()) return;

    // All shadows are drawn before any text, so no line's shadow can darken a neighbouring line.
    graphics->set_color(0, 0, 0, 200);
    for (const line& l : lines) graphics->draw_text(cx - 1, l.shadow_y, l.font, l.text, true, true);
    graphics->set_color(r, g, b, 255);
    for (const line& l : lines) graphics->draw_text(cx, l.y, l.font, l.text, true, true);
}

void match_view::draw_debug()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->driver) return;
    // Needs the overlay switched on with F10 and a local user who has a skater; spectators get no
    // readout.
    if (!debug_overlay || !engine->local_client || !engine->local_client->player) return;
    // The readout sits mid-screen, where the game menu's buttons (Exit among
    // them) and the selection window's places are: it waits while one is open.
    for (const gui::IGUIWindow* window : {menu_window, team_window})
        if (window && window->isVisible()) return;
    const player* skater = engine->local_client->player;
    // The outer body is the physics object, the inner one the ODE body that the calls below read,
    // so both must exist.
    if (!skater->body || !skater->body->body) return;
    const int cx = graphics->width / 2;
    const int cy = graphics->height / 2;

    // ODE hands out a pointer into the body's own data, not a copy, so it is read at once. dReal
    // can be float or double depending on the ODE build; the casts make the text the same path for
    // both.
    const dReal* p = dBodyGetPosition(skater->body->body);
    graphics->set_color(230, 230, 255, 255);
    graphics->draw_shadow_text(cx - 1, cy - 65, TEXT_SIZE_SMALL,
                               L"Base  X: " + two_places(std::to_string(static_cast<double>(p[0]))) +
                                   L"  Y: " + two_places(std::to_string(static_cast<double>(p[1]))) +
                                   L"  Z: " + two_places(std::to_string(static_cast<double>(p[2]))),
                               true, true);

    // Degrees per radian; the readout is a float, six decimals cut to two.
    constexpr float DEGREES = 57.295776f;
    const std::array<double, 3> angles = dBodyGetPitchYawRoll(skater->body->body);
    // Converts one angle from radians: 0.5 becomes 28.647888 and shows as "28.64".
    auto degrees = [&](int i) {
        return two_places(std::to_string(static_cast<float>(angles[static_cast<std::size_t>(i)] * DEGREES)));
    };
    graphics->set_color(255, 230, 230, 255);
    graphics->draw_shadow_text(cx - 1, cy - 17, TEXT_SIZE_SMALL,
                               L"Rot   X: " + degrees(0) + L"   Y: " + degrees(1) + L"   Z: " + degrees(2), true,
                               true);
}
