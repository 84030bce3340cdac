#pragma once
// What a bot sees of the match in one step, in the rink's ground plane (x, z):
// the puck, both nets, the rink's extent and every other skater. Gathered
// fresh each step from the engine; nothing here is kept between steps, and
// nothing is allocated (the skater list has a fixed capacity).

#include <cstdint>

class engine_instance;
class player;
class bot;
class team;
class net;

class bot_view {
public:
    // A goal mouth: the middle of the goal line, the unit direction in which
    // the net opens (into the rink) and the mouth's width.
    struct goal {
        bool present = false;
        float x = 0.0f, z = 0.0f;
        float open_x = 0.0f, open_z = 1.0f;
        float width = 0.0f;
        float depth = 0.0f;  // how far the net reaches back from the goal line
    };

    struct skater {
        const player* who = nullptr;
        const bot* controller = nullptr;  // null for a person's skater
        bool teammate = false;
        bool fallen = false;
        float x = 0.0f, z = 0.0f;
        float vx = 0.0f, vz = 0.0f;  // world units per second
        float heading = 0.0f;        // radians; facing (sin, cos) in (x, z)
    };

    static constexpr int MAX_SKATERS = 40;

    // The skater this view belongs to.
    float x = 0.0f, z = 0.0f;
    float vx = 0.0f, vz = 0.0f;
    float heading = 0.0f;
    float turn_rate = 0.0f;  // radians per second about the vertical, + turns right
    float forward_speed = 0.0f;
    float top_speed = 0.0f;  // forward speed beyond which skating adds none
    bool fallen = false;
    // Where the skater's blade toe sits in its own frame when the stick is
    // held straight: sideways (+ is the skater's right) and forward.
    float toe_side = 0.0f;
    float toe_forward = 0.0f;
    // The stick swung out to the skater's side (stick yaw `carry_yaw`): where
    // a puck resting against the blade's face sits, sideways and forward.
    float carry_yaw = 0.0f;
    float carry_side = 0.0f;
    float carry_forward = 0.0f;
    // Where the blade is now, in the skater's own frame (side, forward).
    float blade_side = 0.0f;
    float blade_forward = 0.0f;
    float blade_y = 0.0f;  // height of the blade's middle above the ice
    // The skater's faceoff place (its spawn point); valid when has_home.
    bool has_home = false;
    float home_x = 0.0f, home_z = 0.0f;

    bool in_play = false;  // the match is in play (not a pause or a stoppage)
    bool has_puck = false;
    float puck_x = 0.0f, puck_y = 0.0f, puck_z = 0.0f;
    float puck_vx = 0.0f, puck_vz = 0.0f;
    int32_t puck_id = 0;
    int32_t last_toucher = 0;  // client id of the last stick on the puck, 0 for none
    bool puck_on_stick = false;  // this skater's stick is touching the puck now
    bool puck_touched = false;   // any stick is touching it now

    goal own_goal;       // the net this skater's team defends
    goal opposing_goal;  // the nearest net of another team

    // Half the rink's extent along x and z, centred on the origin.
    float half_width = 0.0f;
    float half_length = 0.0f;

    int skater_count = 0;
    skater skaters[MAX_SKATERS];

    // Fills the view for `self` from the engine's registries. False when the
    // skater has no body to steer.
    bool gather(const engine_instance& engine, const player& self);

    // The mouth of a net as a goal (present only when the net has a team).
    static goal goal_of(const net& n);

    // A point moved inside the rink's rounded outline, `margin` units from
    // the boards.
    void keep_inside(float& px, float& pz, float margin) const;
    // How far (px, pz) lies inside the boards, and the unit direction from
    // the nearest boards into the rink.
    float inside_boards(float px, float pz, float& nx, float& nz) const;
    // Whether (px, pz) lies within `margin` of either net's frame, mouth to
    // back: a skater cannot stand there, nor a blade pass through.
    bool in_net(float px, float pz, float margin) const;

private:
    void gather_goals(const engine_instance& engine, const team* own);
};
