// The in-match "Game" menu and the team/position selection window, built by
// the match engine in a headless GUI.

#include <string>
#include <vector>

#include "common/constants.h"
#include "engine/engine_instance.h"
#include "presentation/match_view.h"
#include "graphics_fixture.h"
#include "input/irrlicht_event_receiver.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/team.h"
#include "skater/player.h"

using namespace irr;

namespace {

// Builds the in-match menu, the selection window and the mod problem window in a headless GUI and
// checks their geometry, captions, ids, visibility and reactions to clicks. The fixture links a
// bare engine to the graphics fixture's app and opens the engine's view. Tests fill the engine's
// lists through the add_ helpers before create_team_gui, because the selection window reflects the
// lists as they stand at that call. A click is a button event handed straight to the event
// receiver, and its effect is read from window visibility or the engine's quit flag. Expected
// positions assume a 1024 by 768 screen centred on (512, 384).
class match_menus : public graphics_fixture {
protected:
    engine_instance engine;
    // Owns the players made by add_client. The clients merely point at them, so TearDown deletes
    // them separately.
    std::vector<player*> skaters;

    void SetUp() override
    {
        graphics_fixture::SetUp();
        // A failed ASSERT returns from SetUp here. gtest then skips the test body but still runs
        // TearDown, which has to work with empty lists and a view that was not opened.
        ASSERT_TRUE(open());
        // Both directions of the link are set before open_view, so the view does not start on an
        // engine without its game.
        engine.game = &app;
        app.engine = &engine;
        engine.open_view();
    }

    void TearDown() override
    {
        // These records were made with new by the helpers, so the fixture frees them. The engine
        // is a member and outlives TearDown, so its lists are cleared afterwards, or its
        // destructor would run with pointers to freed records.
        for (team* t : engine.teams) delete t;
        for (position* p : engine.positions) delete p;
        for (client* c : engine.clients) delete c;
        for (player* s : skaters) delete s;
        engine.teams.clear();
        engine.positions.clear();
        engine.clients.clear();
        // The engine belongs to this fixture, so the app lets go of it before the base class takes
        // the graphics down.
        app.engine = nullptr;
        graphics_fixture::TearDown();
    }

    // The caller picks the id because button names are built from it: team 2 with position 3 gives
    // the button "2_3".
    team* add_team(int id, const wchar_t* name)
    {
        team* t = new team();
        t->id = id;
        t->name = name;
        engine.teams.push_back(t);
        return t;
    }

    position* add_position(int id, const wchar_t* name, const wchar_t* abbreviation)
    {
        position* p = new position();
        p->id = id;
        p->name = name;
        p->abbreviation = abbreviation;
        engine.positions.push_back(p);
        return p;
    }

    // With in_play the client also gets a player, and that is what makes its place count as taken.
    // Without it the client has a team and position, but the button stays free.
    client* add_client(const char* name, team* t, position* p, bool in_play)
    {
        client* c = new client();
        c->name = name;
        c->team = t;
        c->position = p;
        if (in_play) {
            skaters.push_back(new player());
            c->player = skaters.back();
        }
        engine.clients.push_back(c);
        return c;
    }

    // An Irrlicht window has its title bar buttons among its children, so they are left out by
    // comparing pointers. The cast is unchecked, so the element passed in must really be a window.
    // The result keeps the order of the child list, which the game menu test compares row by row.
    std::vector<gui::IGUIButton*> buttons(gui::IGUIElement* window)
    {
        std::vector<gui::IGUIButton*> found;
        for (gui::IGUIElement* child : window->getChildren())
            if (child->getType() == gui::EGUIET_BUTTON && child != static_cast<gui::IGUIWindow*>(window)->getCloseButton() &&
                child != static_cast<gui::IGUIWindow*>(window)->getMinimizeButton() &&
                child != static_cast<gui::IGUIWindow*>(window)->getMaximizeButton())
                found.push_back(static_cast<gui::IGUIButton*>(child));
        return found;
    }

    // Looks at the element name, not the caption: a taken place may read "C: Late" while its name
    // is still "1_1". Gives null when nothing matches, so callers assert on the result before
    // using it.
    gui::IGUIButton* named(gui::IGUIElement* window, const std::string& name)
    {
        for (gui::IGUIButton* b : buttons(window))
            if (name == b->getName()) return b;
        return nullptr;
    }
};

TEST_F(match_menus, game_menu_has_six_buttons_and_starts_hidden)
{
    engine.view->create_gui();
    ASSERT_NE(engine.view->menu_window, nullptr);
    EXPECT_EQ(engine.view->menu_window->getRelativePosition(), core::rect<s32>(512 - 128, 384 - 240, 512 + 128, 384 + 240));
    EXPECT_EQ(std::wstring(engine.view->menu_window->getText()), L"Game");
    EXPECT_FALSE(engine.view->menu_window->isVisible());
    EXPECT_FALSE(engine.view->menu_window->getCloseButton()->isVisible());
    const struct {
        s32 top;
        const wchar_t* text;
        int id;
    } expected[] = {
        {0, L"Resume", GUI_BUTTON_GAME_RESUME},
        {32, L"Select Team / Position", GUI_BUTTON_GAME_SELECT_TEAM},
        {64, L"Team Management", GUI_BUTTON_GAME_TEAM_MANAGEMENT},
        {96, L"Admin", GUI_BUTTON_GAME_ADMIN},
        {128, L"Options", GUI_BUTTON_GAME_OPTIONS},
        {160, L"Exit", GUI_BUTTON_GAME_EXIT},
    };
    const std::vector<gui::IGUIButton*> made = buttons(engine.view->menu_window);
    // The count is asserted before the loop because the index into made is also used for expected.
    ASSERT_EQ(made.size(), std::size(expected));
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(std::wstring(made[i]->getText()), expected[i].text);
        EXPECT_EQ(made[i]->getID(), expected[i].id);
        EXPECT_EQ(made[i]->getRelativePosition(), core::rect<s32>(0, expected[i].top, 256, expected[i].top + 32));
    }

    // A rebuild keeps the visibility; Exit ends the match.
    engine.view->menu_window->setVisible(true);
    // The buttons collected in made belong to the window as first built, so they are not used
    // after this rebuild. Later lookups go through the view and the button id again.
    engine.view->create_gui();
    EXPECT_TRUE(engine.view->menu_window->isVisible());
    SEvent e{};
    e.EventType = EET_GUI_EVENT;
    e.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    e.GUIEvent.Caller = engine.view->menu_window->getElementFromId(GUI_BUTTON_GAME_SELECT_TEAM);
    engine.view->create_team_gui();
    // A first selection window opens visible, so it is hidden here. Otherwise the check after the
    // click would pass even if the click did nothing.
    engine.view->team_window->setVisible(false);
    graphics->event_receiver->OnEvent(e);
    EXPECT_FALSE(engine.view->menu_window->isVisible());
    EXPECT_TRUE(engine.view->team_window->isVisible());
    // The menu was hidden by the previous click, but finding a child by id does not depend on
    // visibility.
    e.GUIEvent.Caller = engine.view->menu_window->getElementFromId(GUI_BUTTON_GAME_EXIT);
    graphics->event_receiver->OnEvent(e);
    EXPECT_TRUE(engine.quit_requested);
}

TEST_F(match_menus, selection_window_two_teams_five_positions)
{
    add_team(1, L"Home");
    team* away = add_team(2, L"Away");
    color stick;
    stick.r = 10;
    stick.g = 200;
    stick.b = 30;
    // The team borrows a local variable here, which is already gone when TearDown deletes the
    // team. It is not in the engine's colour list either.
    away->color_stick = &stick;
    const wchar_t* names[] = {L"Center", L"Left Wing", L"Right Wing", L"Defense", L"Goalie"};
    for (int j = 0; j < 5; ++j) add_position(j + 1, names[j], L"P");
    engine.view->create_team_gui();

    ASSERT_NE(engine.view->team_window, nullptr);
    const core::rect<s32> rect = engine.view->team_window->getRelativePosition();
    // Each team takes a column 320 wide, so two teams give 640 and the left edge lies at 512 - 320
    // = 192.
    EXPECT_EQ(rect.getWidth(), 640);
    EXPECT_EQ(rect.getHeight(), 428);
    // The top is centred for a height of 420, not 428: 384 - 210 = 174. The other 8 pixels lie
    // below the Spectate button, which ends at 420.
    EXPECT_EQ(rect.UpperLeftCorner, core::position2di(512 - 320, 384 - 210));
    EXPECT_EQ(std::wstring(engine.view->team_window->getText()), L"Toolset");
    EXPECT_TRUE(engine.view->team_window->isVisible()) << "a first selection window is shown";

    for (int team_index = 0; team_index < 2; ++team_index) {
        const int team_id = team_index + 1;
        const s32 x = team_index * 320;
        for (int j = 0; j < 5; ++j) {
            gui::IGUIButton* b = named(engine.view->team_window, std::to_string(team_id) + "_" + std::to_string(j + 1));
            ASSERT_NE(b, nullptr) << team_id << "_" << j + 1;
            EXPECT_EQ(b->getID(), GUI_BUTTON_SET_TEAM_POSITION);
            EXPECT_EQ(std::wstring(b->getText()), names[j]);
            EXPECT_TRUE(b->isEnabled());
            // Rows are 60 apart and 48 high. The fifth one (j = 4) spans 312 to 360, which leaves
            // 12 pixels before Spectate starts at 372.
            EXPECT_EQ(b->getRelativePosition(), core::rect<s32>(x + 8, 72 + 60 * j, x + 320 - 16, 72 + 60 * j + 48));
        }
    }
    gui::IGUIButton* spectate = named(engine.view->team_window, "Spectate");
    ASSERT_NE(spectate, nullptr);
    EXPECT_EQ(spectate->getID(), GUI_BUTTON_SPECTATE);
    EXPECT_EQ(spectate->getRelativePosition(), core::rect<s32>(8, 420 - 48, 640 - 8, 420));

    // Three labels per team name; the top one in the team's stick colour.
    std::vector<gui::IGUIStaticText*> labels;
    for (gui::IGUIElement* child : engine.view->team_window->getChildren())
        if (child->getType() == gui::EGUIET_STATIC_TEXT) labels.push_back(static_cast<gui::IGUIStaticText*>(child));
    // Labels come in creation order, so 0 to 2 belong to Home and 3 to 5 to Away. Within a team
    // the last one made is drawn over the others, so index 5 carries the stick colour and index 3
    // is a dark, translucent copy beneath it.
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(std::wstring(labels[3]->getText()), L"Away");
    EXPECT_EQ(labels[5]->getRelativePosition(), core::rect<s32>(320, 16, 640, 48));
    EXPECT_EQ(labels[5]->getOverrideColor(), video::SColor(255, 10, 200, 30));
    EXPECT_EQ(labels[3]->getOverrideColor(), video::SColor(200, 5, 5, 5));
    EXPECT_EQ(labels[5]->getOverrideFont(), graphics->fonts[TEXT_SIZE_LARGE]);
}

TEST_F(match_menus, no_teams_gives_an_empty_window)
{
    // A position alone yields no button, since places are laid out per team.
    add_position(1, L"Center", L"C");
    engine.view->create_team_gui();
    ASSERT_NE(engine.view->team_window, nullptr);
    // Zero wide at the centre (the GUI makes every element at least 1 pixel).
    EXPECT_EQ(engine.view->team_window->getRelativePosition().UpperLeftCorner.X, 512);
    EXPECT_LE(engine.view->team_window->getRelativePosition().getWidth(), 1);
    EXPECT_TRUE(buttons(engine.view->team_window).empty());
    EXPECT_EQ(named(engine.view->team_window, "Spectate"), nullptr);
}

TEST_F(match_menus, occupied_positions_name_their_skater_and_are_disabled)
{
    team* t = add_team(1, L"Home");
    position* center = add_position(1, L"Center", L"C");
    position* wing = add_position(2, L"Wing", L"W");
    add_client("Early", t, center, true);
    add_client("Late", t, center, true);     // the last in registry order names the button
    add_client("Chosen", t, wing, false);    // chose the place but has no skater yet
    engine.view->create_team_gui();
    // Hidden between two builds, because a first build shows the window and only a hidden one can
    // prove that the state is carried over.
    engine.view->team_window->setVisible(false);
    engine.view->create_team_gui();
    EXPECT_FALSE(engine.view->team_window->isVisible()) << "a rebuild keeps the visibility";

    gui::IGUIButton* taken = named(engine.view->team_window, "1_1");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(std::wstring(taken->getText()), L"C: Late");
    EXPECT_FALSE(taken->isEnabled());
    gui::IGUIButton* free_place = named(engine.view->team_window, "1_2");
    ASSERT_NE(free_place, nullptr);
    EXPECT_EQ(std::wstring(free_place->getText()), L"Wing");
    EXPECT_TRUE(free_place->isEnabled());
}

TEST_F(match_menus, nothing_is_built_without_a_window)
{
    add_team(1, L"Home");
    // Switched off after SetUp has opened the view, so the view exists and the create calls
    // themselves must decline to build.
    app.graphics_enabled = false;
    engine.view->create_gui();
    engine.view->create_team_gui();
    EXPECT_EQ(engine.view->menu_window, nullptr);
    EXPECT_EQ(engine.view->team_window, nullptr);
}

// A mod that could not be loaded leaves no empty rink without a word: the
// reason shows in place of the selection window, and "Main Menu" ends the
// match.
TEST_F(match_menus, a_mod_problem_is_shown_with_the_way_back)
{
    add_team(1, L"Home");
    // The selection window is built first and starts out visible, so the later check shows that
    // the problem window really takes its place.
    engine.view->create_team_gui();
    ASSERT_NE(engine.view->team_window, nullptr);
    engine.mod_problem = "The mod \"broken\" could not be loaded: data/mods/broken/mod.as has errors.";
    engine.view->show_mod_problem();
    gui::IGUIWindow* window = engine.view->problem_window;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(engine.view->team_window->isVisible());
    bool said = false;
    // The reason may sit in any static text of the window, so the children are searched for a part
    // of it instead of relying on an index or on the exact wording.
    for (gui::IGUIElement* child : window->getChildren())
        said = said || (child->getType() == gui::EGUIET_STATIC_TEXT &&
                         std::wstring(child->getText()).find(L"data/mods/broken/mod.as has errors") != std::wstring::npos);
    EXPECT_TRUE(said);

    gui::IGUIButton* back = named(window, "Main Menu");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::wstring(back->getText()), L"Main Menu");
    SEvent click{};
    click.EventType = EET_GUI_EVENT;
    click.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    click.GUIEvent.Caller = back;
    graphics->event_receiver->OnEvent(click);
    EXPECT_TRUE(engine.quit_requested);

    // The view drops its pointer here, so the local window and back are not used after this call.
    engine.view->deinitialize();
    EXPECT_EQ(engine.view->problem_window, nullptr);
}

}  // namespace
