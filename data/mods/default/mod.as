// Korvane's default game: two teams on a full-size rink with rounded boards,
// glass, two nets, a warm-up and three periods, and overtime that ends on the
// next goal. The engine calls the functions whose names begin with an
// underscore; every one of them is defined here.
//
// Scale: a skater's body sphere has a radius of 9.5 units and a skater stands
// about 45 units tall, so one unit is roughly 4 cm. The rink runs along Z
// (its length) and X (its width); +Y is up and the ice is at y = 0.

const float PI = 3.1415927;

// Rink: 48 m x 21 m with 6.8 m corners; boards 1 m high, glass 1.6 m above.
const float RINK_LENGTH = 1200.0;
const float RINK_WIDTH = 520.0;
const float CORNER_RADIUS = 170.0;
const float CORNER_SEGMENTS = 10.0;
const float BOARD_HEIGHT = 26.0;
// Walls are thick so a hard shot (up to 6000 units/s, 4.5 units per physics
// step) cannot pass through one in a single step; they grow outward, so the
// inner faces stay on the rink's edge.
const float BOARD_THICKNESS = 16.0;
const float GLASS_HEIGHT = 40.0;
const float GLASS_THICKNESS = 12.0;

// Markings, measured from centre ice along Z.
const float GOAL_LINE = 515.0;   // 3.4 m from the end boards
const float BLUE_LINE = 150.0;

// Nets: 1.83 m wide, 1.22 m high, 1.1 m deep.
const float NET_WIDTH = 46.0;
const float NET_HEIGHT = 30.0;
const float NET_DEPTH = 28.0;
const float NET_FRAME_RADIUS = 1.0;

// Puck: bigger and lighter than life so it reads on screen and leaves a
// stick quickly.
const float PUCK_RADIUS = 2.0;
const float PUCK_LENGTH = 1.0;
const float PUCK_MASS = 0.05;

// Period lengths in seconds.
const int WARM_UP_TIME = 60;
const int PERIOD_TIME = 300;

team@ home;
team@ away;

void build_team(team@ t, string name, string abbreviation, float yaw,
                color@ stick, color@ shirt, color@ pants, color@ gloves, color@ hat)
{
    t.set_name(name);
    t.set_abbreviation(abbreviation);
    // Both teams spawn around centre ice; a team with yaw 0 faces +Z and
    // defends the net at -Z.
    t.set_spawn(0.0, 10.0, 0.0, yaw);
    t.set_color_stick(stick);
    t.set_color_shirt(shirt);
    t.set_color_pants(pants);
    t.set_color_gloves(gloves);
    t.set_color_hat(hat);
    t.set_color_net(shirt);
}

// A faceoff place given as (x, z) for the team that faces +Z; the team that
// faces -Z gets the mirror image through centre ice.
void add_position(string name, string abbreviation, float x, float z)
{
    position@ p = _engine.create_position();
    p.set_name(name);
    p.set_abbreviation(abbreviation);
    p.set_spawn(sqrt(x * x + z * z), atan2(x, z));
}

void add_statistic(string name, string abbreviation)
{
    statistic@ s = _engine.create_statistic();
    s.set_name(name);
    s.set_abbreviation(abbreviation);
}

void build_ice()
{
    // The ice that skaters and pucks stand on, and a second copy that only
    // sticks meet.
    physics_object@ ice = _physics.create_plane(0, 1, 0, 0.0);
    ice.collision_group = COLLISION_GROUP_GROUND;
    ice.set_space(_physics.space_ground);

    physics_object@ stick_ice = _physics.create_plane(0, 1, 0, 0.0);
    stick_ice.collision_group = COLLISION_GROUP_GROUND;
    stick_ice.set_space(_physics.space_ground_stick);

    // What the eye sees: the ice sheet, a dark floor around the rink, and
    // the lines.
    game_object@ floor = _engine.create_game_plane(RINK_WIDTH * 3.0, RINK_LENGTH * 2.0, -1.0);
    floor.set_position(0.0, -0.5, 0.0);
    floor.set_color(40.0, 44.0, 52.0, 255.0);

    game_object@ sheet = _engine.create_game_plane(RINK_WIDTH, RINK_LENGTH, -1.0);
    sheet.set_position(0.0, 0.0, 0.0);
    sheet.load_texture("ice.png");

    add_line(0.0, 8.0, 200, 30, 40);                 // centre red line
    add_line(BLUE_LINE, 8.0, 30, 70, 200);           // blue lines
    add_line(-BLUE_LINE, 8.0, 30, 70, 200);
    add_line(GOAL_LINE, 2.0, 200, 30, 40);           // goal lines
    add_line(-GOAL_LINE, 2.0, 200, 30, 40);
}

void add_line(float z, float thickness, int r, int g, int b)
{
    // The goal lines stop at the boards, which curve in near the ends.
    float width = RINK_WIDTH - 4.0;
    float from_end = RINK_LENGTH * 0.5 - abs(z);
    if (from_end < CORNER_RADIUS) {
        float dz = CORNER_RADIUS - from_end;
        width = RINK_WIDTH - 2.0 * (CORNER_RADIUS - sqrt(CORNER_RADIUS * CORNER_RADIUS - dz * dz)) - 4.0;
    }
    game_object@ line = _engine.create_game_plane(width, thickness, -1.0);
    line.set_position(0.0, 0.15, z);
    line.set_color(r, g, b, 255.0);
    line.set_fullbright();
}

void build_boards()
{
    environment_object@ boards = _engine.create_rounded_container(
        0.0, BOARD_HEIGHT * 0.5, 0.0, RINK_WIDTH + BOARD_THICKNESS, BOARD_HEIGHT, RINK_LENGTH + BOARD_THICKNESS,
        BOARD_THICKNESS, CORNER_RADIUS + BOARD_THICKNESS * 0.5, CORNER_SEGMENTS, 1);
    boards.set_color(235, 235, 230, 255);

    environment_object@ glass = _engine.create_rounded_container(
        0.0, BOARD_HEIGHT + GLASS_HEIGHT * 0.5, 0.0, RINK_WIDTH + GLASS_THICKNESS, GLASS_HEIGHT,
        RINK_LENGTH + GLASS_THICKNESS, GLASS_THICKNESS, CORNER_RADIUS + GLASS_THICKNESS * 0.5, CORNER_SEGMENTS, 2);
    glass.set_color(190, 220, 240, 60);
    glass.set_material_type(13);  // transparent, blended by vertex alpha
}

void build_lights()
{
    // A grid of wide point lights high above the ice, like arena lighting.
    for (int i = -1; i <= 1; i++) {
        for (int j = -1; j <= 1; j += 2) {
            game_object@ light = _engine.create_game_light(0, 2500.0);
            light.set_position(j * RINK_WIDTH * 0.25, 600.0, i * RINK_LENGTH * 0.3);
            light.set_color(255.0, 250.0, 240.0, 255.0);
        }
    }
}

void _initialize()
{
    _engine.set_map_size(RINK_WIDTH, RINK_LENGTH);

    color@ kings_red = _engine.create_color(190, 25, 35, 255);
    color@ kings_white = _engine.create_color(240, 240, 240, 255);
    color@ kings_black = _engine.create_color(25, 25, 30, 255);
    color@ foxes_blue = _engine.create_color(25, 70, 170, 255);
    color@ foxes_gold = _engine.create_color(245, 190, 30, 255);
    color@ foxes_navy = _engine.create_color(15, 25, 60, 255);

    @home = _engine.create_team();
    build_team(home, "Kings", "KNG", 0.0, kings_black, kings_red, kings_black, kings_white, kings_red);
    @away = _engine.create_team();
    build_team(away, "Foxes", "FOX", PI, foxes_navy, foxes_blue, foxes_navy, foxes_gold, foxes_gold);

    // Faceoff formation at centre ice, seen from the team facing +Z.
    add_position("Center", "C", 0.0, -22.0);
    add_position("Left Wing", "LW", -110.0, -40.0);
    add_position("Right Wing", "RW", 110.0, -40.0);
    add_position("Left Defense", "LD", -90.0, -190.0);
    add_position("Right Defense", "RD", 90.0, -190.0);
    add_position("Goalie", "G", 0.0, -GOAL_LINE + 20.0);

    add_statistic("Goals", "G");
    add_statistic("Assists", "A");

    build_ice();
    build_boards();
    build_lights();

    // The team that defends a net owns it; each net opens toward centre ice.
    net@ home_net = _engine.create_net_square(0.0, 0.0, -GOAL_LINE, NET_WIDTH, NET_HEIGHT, NET_DEPTH, NET_FRAME_RADIUS, PI);
    home_net.set_team(home);
    net@ away_net = _engine.create_net_square(0.0, 0.0, GOAL_LINE, NET_WIDTH, NET_HEIGHT, NET_DEPTH, NET_FRAME_RADIUS, 0.0);
    away_net.set_team(away);
}

void _deinitialize()
{
}

void _start_game()
{
    _engine.server_send_notice("A new game begins: warm up!");
}

void _start_round()
{
    // The engine has already set the clock from the round time, so set both.
    if (_engine.game_round == 0)
        _engine.game_round_time = WARM_UP_TIME;
    else
        _engine.game_round_time = PERIOD_TIME;
    _engine.game_clock = _engine.game_round_time;

    if (_engine.game_round > 3)
        _engine.server_send_notice("Overtime: the next goal wins!");
    else if (_engine.game_round > 0)
        _engine.server_send_notice("Period " + _engine.game_round + " begins");
}

void _start_play()
{
    // Faceoff: the puck drops at centre ice.
    _engine.create_active_puck(0.0, 6.0, 0.0, PUCK_RADIUS, PUCK_LENGTH, PUCK_MASS);
}

void _end_round()
{
    if (_engine.game_round == 0)
        _engine.server_send_notice("Warm-up is over");
    else if (_engine.game_round < 3)
        _engine.server_send_notice("End of period " + _engine.game_round);
    else
        _engine.server_send_notice("End of regulation");
}

void _end_game()
{
    _engine.server_send_notice("Game over");
}

void _team_point()
{
    _engine.server_send_notice("Goal!");
}
