#pragma once
// The part of a match that exists only where there is a window: the local
// user's input and cameras, the in-match menus and chat line, and the
// overlays drawn over the scene (score clock, player list, chat, mini-map,
// status texts, debug readout). It reads the match and asks it for things
// (enter play, leave, chat) but holds none of its state; a server has none.
//
// The methods are split by concern over match_view.cpp (life and the
// per-step and per-frame entry points), match_view_control.cpp (keyboard and
// mouse), match_view_cameras.cpp, match_view_menus.cpp, match_view_hud.cpp
// and match_view_minimap.cpp.

#include <cstdint>

class engine_instance;
class game_instance;

namespace irr {
namespace gui {
class IGUIWindow;
class IGUIEditBox;
}  // namespace gui
namespace video {
class ITexture;
}  // namespace video
}  // namespace irr

class match_view {
public:
    engine_instance* engine = nullptr;
    game_instance* game = nullptr;

    bool debug_overlay = false;
    bool mouse_captured = false;
    int32_t mouse_delta_x = 0;  // pointer movement of the current step, pixels
    int32_t mouse_delta_y = 0;
    bool chat_typing = false;
    bool had_local_player = false;

    float spectate_speed_left = 0.0f;
    float spectate_speed_right = 0.0f;
    float spectate_speed_forward = 0.0f;
    float spectate_speed_back = 0.0f;
    float spectate_pitch = 0.0f;
    float spectate_yaw = -1.5707963267948966f;

    float map_scale = 0.4f;
    float map_opacity = 0.25f;
    int32_t map_mode = 1;  // +1 or -1
    irr::video::ITexture* map_player_texture = nullptr;
    irr::video::ITexture* map_circle_texture = nullptr;
    irr::video::ITexture* map_circle_bordered_texture = nullptr;

    irr::gui::IGUIWindow* menu_window = nullptr;
    irr::gui::IGUIWindow* team_window = nullptr;
    irr::gui::IGUIEditBox* chat_box = nullptr;
    irr::gui::IGUIWindow* problem_window = nullptr;

    match_view(engine_instance* owner, game_instance* app) : engine(owner), game(app) {}
    match_view(const match_view&) = delete;
    match_view& operator=(const match_view&) = delete;

    // The chat line, the map settings and the map textures (at match start).
    void initialize();
    // Removes the windows and frees the pointer (at match end).
    void deinitialize();
    // Local play's start: the keys held in the menu forgotten, the spectator
    // camera over the rink and the selection window open.
    void begin_local_play();
    // The local user's own skater entered play: the selection window goes.
    void own_skater_entered();
    // The local user left play: spectator camera and selection window.
    void own_skater_left();

    // Local control and cameras, once per simulation step before the
    // simulation, in this order: mouse_speed, perform_camera, perform_local,
    // perform_keys; then the selection window comes back when the own skater
    // is gone.
    void step();
    // A further step of the same pass (the main loop catching up): the
    // input of the first step stays in force; the camera follows the own
    // skater or keeps flying.
    void repeat_step();
    void mouse_speed();
    void perform_camera();
    void perform_local();
    void perform_keys();
    // The spectator camera at its start pose over the rink.
    void reset_spectate();
    // The selection window's "Spectate": close it and aim the camera.
    void spectate();
    // Aims the camera 45 degrees down along spectate_yaw.
    void perform_spectate();

    // One frame when the frame interval has passed: the scene, the GUI and
    // the overlays. False when the window was closed by the user.
    bool draw_frame();
    // Milliseconds until the next frame is due, or a large number without a
    // window.
    int32_t time_until_next_frame() const;

    // Overlays of one frame, drawn over the scene and the GUI in this order.
    void draw_2d();
    void draw_score_clock();
    void draw_player_list();
    void draw_chat();
    void draw_map();
    void draw_status_text();
    void draw_debug();

    // In-match windows. Both do nothing without a window and keep the
    // visibility of the window they replace.
    void create_gui();       // the "Game" menu, hidden at first
    void create_team_gui();  // team/position selection, shown at first
    void show_selection_screen();
    // The mod could not be loaded: a window in place of the selection
    // window saying why (engine_instance::mod_problem), with a "Main Menu"
    // button that ends the match.
    void show_mod_problem();
};
