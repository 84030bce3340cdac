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

// Faceoff spots and circles, scaled to this narrower rink.
const float CENTER_CIRCLE_RADIUS = 100.0;
const float FACEOFF_CIRCLE_RADIUS = 95.0;
const float FACEOFF_X = 135.0;
const float END_FACEOFF_Z = 365.0;       // 6 m in front of the goal lines
const float NEUTRAL_FACEOFF_Z = 115.0;   // just outside the blue lines
const float CREASE_RADIUS = 46.0;
const float MARKING_HEIGHT = 0.15;
// Circles and dots lie a little above the lines they cross (the centre
// circle and dot on the red line): markings at one height would show in
// whatever order the renderer happens to draw them.
const float CIRCLE_HEIGHT = 0.25;

// Stands: rows of seats from just behind the glass outward.
const int STAND_ROWS = 12;
const float STAND_START = RINK_WIDTH * 0.5 + 30.0;
const float STAND_DEPTH = 28.0;
const float STAND_RISE = 16.0;

// Lights: two rows of three along the sides and one beyond each end.
const float LIGHT_HEIGHT = 400.0;
const float LIGHT_SIDE_X = 300.0;
const float LIGHT_SPACING_Z = 400.0;
const float LIGHT_END_Z = 800.0;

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

// A puck outside the boards cannot be played: after this many seconds play
// restarts with a faceoff.
const int OUT_OF_PLAY_DELAY = 3;
// The out-of-play volumes start this far beyond the rink's edge, clear of
// the boards (16 thick) and of the glass; they reach far out and high up,
// so a puck that clears the glass is caught wherever it flies.
const float OUT_OF_PLAY_GAP = 26.0;
const float OUT_OF_PLAY_REACH = 2000.0;
const float BOARD_EMBED = 6.0;

// Period lengths in seconds.
const int WARM_UP_TIME = 60;
const int PERIOD_TIME = 300;

team@ home;
team@ away;
position@ center;
position@ left_wing;
position@ right_wing;
position@ left_defense;
position@ right_defense;
position@ goalie;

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
position@ add_position(string name, string abbreviation, float x, float z)
{
    position@ p = _engine.create_position();
    p.set_name(name);
    p.set_abbreviation(abbreviation);
    p.set_spawn(sqrt(x * x + z * z), atan2(x, z));
    return p;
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
    // sticks meet. The sticks' copy lies a unit lower: a blade resting on
    // the ice itself rides with its bottom edge about 0.2 above it, so it
    // met only the top of the 1-unit puck, pressed it into the ice and slid
    // over it. A unit lower, the blade's face covers the whole puck.
    physics_object@ ice = _physics.create_plane(0, 1, 0, 0.0);
    ice.collision_group = COLLISION_GROUP_GROUND;
    ice.set_space(_physics.space_ground);

    physics_object@ stick_ice = _physics.create_plane(0, 1, 0, -1.0);
    stick_ice.collision_group = COLLISION_GROUP_GROUND;
    stick_ice.set_space(_physics.space_ground_stick);

    // What the eye sees: the ice sheet on a dark arena floor, and the
    // markings just above the ice (high enough not to flicker with it from
    // the far end of the rink).
    game_object@ floor = _engine.create_game_plane(RINK_WIDTH * 4.0, RINK_LENGTH * 2.5, -1.0);
    floor.set_position(0.0, -0.5, 0.0);
    floor.set_color(22.0, 24.0, 30.0, 255.0);

    game_object@ sheet = _engine.create_game_plane(RINK_WIDTH, RINK_LENGTH, -1.0);
    sheet.set_position(0.0, 0.0, 0.0);
    sheet.load_texture("ice.png");

    add_line(0.0, 8.0, 200, 30, 40);                 // centre red line
    add_line(BLUE_LINE, 8.0, 30, 70, 200);           // blue lines
    add_line(-BLUE_LINE, 8.0, 30, 70, 200);
    add_line(GOAL_LINE, 2.0, 200, 30, 40);           // goal lines
    add_line(-GOAL_LINE, 2.0, 200, 30, 40);

    // Centre circle and dot in blue, faceoff circles and dots in red: the
    // end-zone circles in front of each net, the neutral-zone dots just
    // outside the blue lines.
    add_ring(0.0, 0.0, CENTER_CIRCLE_RADIUS, 30, 70, 200);
    add_dot(0.0, 0.0, 4.0, 30, 70, 200);
    for (int end = -1; end <= 1; end += 2) {
        for (int side = -1; side <= 1; side += 2) {
            add_ring(side * FACEOFF_X, end * END_FACEOFF_Z, FACEOFF_CIRCLE_RADIUS, 200, 30, 40);
            add_dot(side * FACEOFF_X, end * END_FACEOFF_Z, 6.0, 200, 30, 40);
            add_dot(side * FACEOFF_X, end * NEUTRAL_FACEOFF_Z, 6.0, 200, 30, 40);
        }
        add_crease(end * GOAL_LINE, -end);
    }
}

game_object@ add_marking(float width, float depth, float x, float z, float yaw, int r, int g, int b,
                         float height = MARKING_HEIGHT)
{
    game_object@ mark = _engine.create_game_plane(width, depth, -1.0);
    mark.set_position(x, height, z);
    mark.set_rotation(0.0, yaw, 0.0);
    mark.set_color(r, g, b, 255.0);
    mark.set_fullbright();
    return mark;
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
    add_marking(width, thickness, 0.0, z, 0.0, r, g, b);
}

// A circle line of 2-unit short straight pieces, each turned to follow the
// circle.
void add_ring(float x, float z, float radius, int r, int g, int b)
{
    int pieces = 36;
    float chord = 2.0 * PI * radius / pieces + 1.0;
    for (int i = 0; i < pieces; i++) {
        float a = 2.0 * PI * i / pieces;
        add_marking(chord, 2.0, x + radius * sin(a), z + radius * cos(a), a, r, g, b, CIRCLE_HEIGHT);
    }
}

// A round dot, drawn as a square with its corners cut by a second square
// turned 45 degrees.
void add_dot(float x, float z, float radius, int r, int g, int b)
{
    float side = radius * 1.6;
    add_marking(side, side, x, z, 0.0, r, g, b, CIRCLE_HEIGHT);
    add_marking(side, side, x, z, PI * 0.25, r, g, b, CIRCLE_HEIGHT);
}

// The goal crease: a light blue half disc in front of the goal line, built
// from strips parallel to it. `toward` (+1 or -1) points from the goal line
// to centre ice.
void add_crease(float goal_z, float toward)
{
    int strips = 6;
    float step = CREASE_RADIUS / strips;
    for (int i = 0; i < strips; i++) {
        float d = (i + 0.5) * step;
        float width = 2.0 * sqrt(CREASE_RADIUS * CREASE_RADIUS - d * d);
        add_marking(width, step + 0.2, 0.0, goal_z + toward * (d + 1.0), 0.0, 120, 175, 235);
    }
}

void build_boards()
{
    // What the puck and skaters meet: boards with glass above, walls only.
    _engine.create_rounded_container(
        0.0, BOARD_HEIGHT * 0.5, 0.0, RINK_WIDTH + BOARD_THICKNESS, BOARD_HEIGHT, RINK_LENGTH + BOARD_THICKNESS,
        BOARD_THICKNESS, CORNER_RADIUS + BOARD_THICKNESS * 0.5, CORNER_SEGMENTS, 1, false, true);
    _engine.create_rounded_container(
        0.0, BOARD_HEIGHT + GLASS_HEIGHT * 0.5, 0.0, RINK_WIDTH + GLASS_THICKNESS, GLASS_HEIGHT,
        RINK_LENGTH + GLASS_THICKNESS, GLASS_THICKNESS, CORNER_RADIUS + GLASS_THICKNESS * 0.5, CORNER_SEGMENTS, 2,
        false, true);

    // What the eye sees, drawn separately so that each band can have its
    // own colour and the invisible boundary walls inside the boards stay
    // out of sight: white boards, a yellow kick plate at their foot, a
    // dark rail on top and a thin pane of glass.
    add_board_ring(0.0, BOARD_HEIGHT, BOARD_THICKNESS, 0.0, 240, 240, 236, 255);
    // The ice sheet is a rectangle; a skirt of floor covers its corners
    // outside the rounded boards.
    add_board_ring(0.0, 0.3, 80.0, 0.0, 22, 24, 30, 255);
    add_board_ring(0.0, 5.0, 1.0, 0.5, 235, 190, 40, 255);
    add_board_ring(BOARD_HEIGHT - 1.5, 3.0, BOARD_THICKNESS + 2.0, 1.0, 20, 40, 90, 255);
    add_board_ring(BOARD_HEIGHT + 1.5, GLASS_HEIGHT - 1.5, 1.5, 0.0, 190, 220, 240, 45);
}

// Invisible volumes all round the outside of the boards: beyond each side,
// beyond each end, and across each rounded corner, where the space between
// the curved boards and the rink's bounding rectangle is also out of play.
void build_out_of_play()
{
    float reach = OUT_OF_PLAY_REACH;
    float height = reach;
    float y = height * 0.5 - 10.0;
    float side_x = RINK_WIDTH * 0.5 + OUT_OF_PLAY_GAP + reach * 0.5;
    float end_z = RINK_LENGTH * 0.5 + OUT_OF_PLAY_GAP + reach * 0.5;
    add_out_of_play(reach, height, RINK_LENGTH + 2.0 * reach, side_x, y, 0.0, 0.0);
    add_out_of_play(reach, height, RINK_LENGTH + 2.0 * reach, -side_x, y, 0.0, 0.0);
    add_out_of_play(RINK_WIDTH + 2.0 * reach, height, reach, 0.0, y, end_z, 0.0);
    add_out_of_play(RINK_WIDTH + 2.0 * reach, height, reach, 0.0, y, -end_z, 0.0);

    // A corner's volume is turned square to the diagonal through its arc's
    // centre; its inner face stays OUT_OF_PLAY_GAP beyond the arc.
    float from_arc = CORNER_RADIUS + OUT_OF_PLAY_GAP + reach * 0.5;
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
            float cx = sx * (RINK_WIDTH * 0.5 - CORNER_RADIUS);
            float cz = sz * (RINK_LENGTH * 0.5 - CORNER_RADIUS);
            float d = from_arc * 0.70710678;
            // A turn by yaw takes +Z to (-sin yaw, cos yaw): the box's depth
            // then runs along the diagonal.
            float yaw = atan2(-sx, sz);
            add_out_of_play(reach, height, reach, cx + sx * d, y, cz + sz * d, yaw);
        }
    }
    // A lid over all of it at their top: a puck can be flung straight up
    // out of a scramble (in a bots' match one left the ice at tens of
    // thousands of units a second, flew on above every volume, and play
    // stood still for four minutes until the period ran out).
    float all_x = RINK_WIDTH + 2.0 * (OUT_OF_PLAY_GAP + reach);
    float all_z = RINK_LENGTH + 2.0 * (OUT_OF_PLAY_GAP + reach);
    add_out_of_play(all_x, reach, all_z, 0.0, height - 10.0 + reach * 0.5, 0.0, 0.0);

    // The volumes above leave a puck in play that comes to rest where no
    // skater can reach it and none of them does: on top of the glass, on
    // the boards' top outside the glass, or on the floor just behind the
    // boards (play then stood still until the period ran out). Two bands
    // along the boards close those gaps: one on top of the glass from the
    // rink's edge outward, one outside the glass from below the ice up to
    // the glass's top, both reaching into the volumes above.
    float glass_top = BOARD_HEIGHT + GLASS_HEIGHT;
    add_out_of_play_ring(glass_top, height, OUT_OF_PLAY_GAP + 4.0, 0.0);
    add_out_of_play_ring(-10.0, glass_top + 10.0, OUT_OF_PLAY_GAP, -GLASS_THICKNESS);
    // A puck pressed hard enough into the boards can end up inside them,
    // where no stick reaches it (a bots' match stood still for two minutes
    // with the puck 5 units into the side boards). A band inside the boards
    // and glass catches it; it starts BOARD_EMBED units beyond the rink's
    // edge, clear of a puck that only meets the boards (in traced matches a
    // puck's centre came at most half a unit past the side boards and under
    // two past a corner's arc), so such a puck plays on.
    add_out_of_play_ring(-10.0, glass_top + 10.0, GLASS_THICKNESS - BOARD_EMBED, -BOARD_EMBED);
}

void add_out_of_play(float width, float height, float depth, float x, float y, float z, float yaw)
{
    game_object@ volume = _engine.create_game_cube_trigger(x, y, z, width, height, depth);
    if (yaw != 0.0)
        volume.set_rotation(0.0, yaw, 0.0);
    // Fully transparent: the volumes are rules, not scenery.
    volume.set_color(0.0, 0.0, 0.0, 0.0);
    volume.set_active_object_trigger_callback("out_of_play");
}

// Called on every step in which the puck touches an out-of-play volume. The
// first call in play stops play; the engine's faceoff countdown then
// restarts it, and "void _start_play()" drops a new puck.
void out_of_play(active_object &this_active_object)
{
    if (_engine.game_state != GAME_STATE_NONE)
        return;
    _engine.game_state = GAME_STATE_FACEOFF;
    _engine.game_pause_time = OUT_OF_PLAY_DELAY;
    _engine.server_send_notice("Out of play: faceoff at centre ice");
}

// A band of boxes along the rounded outline of the rink, for looks only.
// Its inner face stands `inset` units inside the rink's edge; it spans
// heights `bottom` to `bottom + height`. The straight parts end where the
// corners begin, and each corner is a quarter circle of short pieces.
void add_board_ring(float bottom, float height, float thickness, float inset, int r, int g, int b, int a)
{
    lay_ring(bottom, height, thickness, inset, false, r, g, b, a);
}

// The same band made of out-of-play volumes instead.
void add_out_of_play_ring(float bottom, float height, float thickness, float inset)
{
    lay_ring(bottom, height, thickness, inset, true, 0, 0, 0, 0);
}

void lay_ring(float bottom, float height, float thickness, float inset, bool out_of_play_volumes,
              int r, int g, int b, int a)
{
    float half_width = RINK_WIDTH * 0.5 - inset + thickness * 0.5;
    float half_length = RINK_LENGTH * 0.5 - inset + thickness * 0.5;
    float radius = CORNER_RADIUS - inset + thickness * 0.5;
    float y = bottom + height * 0.5;
    float side = 2.0 * (half_length - radius);
    float end = 2.0 * (half_width - radius);
    lay_piece(thickness, height, side, half_width, y, 0.0, 0.0, out_of_play_volumes, r, g, b, a);
    lay_piece(thickness, height, side, -half_width, y, 0.0, 0.0, out_of_play_volumes, r, g, b, a);
    lay_piece(end, height, thickness, 0.0, y, half_length, 0.0, out_of_play_volumes, r, g, b, a);
    lay_piece(end, height, thickness, 0.0, y, -half_length, 0.0, out_of_play_volumes, r, g, b, a);

    int pieces = int(CORNER_SEGMENTS);
    float step = PI * 0.5 / pieces;
    // Long enough that the outer faces of neighbouring pieces meet.
    float piece = (radius + thickness * 0.5) * step + 0.2;
    for (int quarter = 0; quarter < 4; quarter++) {
        float start = quarter * PI * 0.5;
        for (int k = 0; k < pieces; k++) {
            float theta = start + (k + 0.5) * step;
            float sx = sin(theta);
            float sz = cos(theta);
            // The corner's centre lies on the same side as the piece.
            float cx = (sx > 0.0 ? 1.0 : -1.0) * (half_width - radius);
            float cz = (sz > 0.0 ? 1.0 : -1.0) * (half_length - radius);
            // A piece's length runs along +Z before it is turned; the turn
            // lays it along the circle (a turn by yaw takes +Z to
            // (-sin yaw, cos yaw)).
            lay_piece(thickness, height, piece, cx + radius * sx, y, cz + radius * sz, -theta - PI * 0.5,
                      out_of_play_volumes, r, g, b, a);
        }
    }
}

void lay_piece(float width, float height, float depth, float x, float y, float z, float yaw, bool out_of_play_volume,
               int r, int g, int b, int a)
{
    if (out_of_play_volume)
        add_out_of_play(width, height, depth, x, y, z, yaw);
    else
        add_board_piece(width, height, depth, x, y, z, yaw, r, g, b, a);
}

void add_board_piece(float width, float height, float depth, float x, float y, float z, float yaw,
                     int r, int g, int b, int a)
{
    game_object@ piece = _engine.create_game_cube(width, height, depth, -1.0);
    piece.set_position(x, y, z);
    piece.set_rotation(0.0, yaw, 0.0);
    piece.set_color(r, g, b, a);
}

// Rows of seats rising away from the glass on all four sides, in the
// home colours on one side and the visitors' on the other. Looks only.
void build_stands()
{
    for (int row = 0; row < STAND_ROWS; row++) {
        float height = STAND_RISE * (row + 1);
        float away_from_ice = STAND_START + STAND_DEPTH * (row + 0.5);
        int shade = (row % 2 == 0) ? 0 : 12;
        // Along the sides, the whole length of the rink.
        add_stand_block(STAND_DEPTH, height, RINK_LENGTH + 120.0, away_from_ice, 0.0, 120 + shade, 30 + shade, 40 + shade);
        add_stand_block(STAND_DEPTH, height, RINK_LENGTH + 120.0, -away_from_ice, 0.0, 30 + shade, 55 + shade, 120 + shade);
        // Behind the ends, across the width.
        float end_out = RINK_LENGTH * 0.5 + (away_from_ice - RINK_WIDTH * 0.5);
        add_stand_block(RINK_WIDTH + 60.0, height, STAND_DEPTH, 0.0, end_out, 55 + shade, 58 + shade, 68 + shade);
        add_stand_block(RINK_WIDTH + 60.0, height, STAND_DEPTH, 0.0, -end_out, 55 + shade, 58 + shade, 68 + shade);
    }
}

void add_stand_block(float width, float height, float depth, float x, float z, int r, int g, int b)
{
    game_object@ block = _engine.create_game_cube(width, height, depth, -1.0);
    block.set_position(x, height * 0.5 - 0.5, z);
    block.set_color(r, g, b, 255.0);
}

void build_lights()
{
    // Eight lights (all the renderer takes) on catwalks beside and beyond
    // the ice. Their strength does not fade with distance, so each is kept
    // dim: together they bring the ice to just under full white everywhere,
    // and, coming in at a slant, they also light the skaters' sides.
    for (int i = -1; i <= 1; i++) {
        for (int j = -1; j <= 1; j += 2) {
            add_light(j * LIGHT_SIDE_X, i * LIGHT_SPACING_Z);
        }
    }
    add_light(0.0, -LIGHT_END_Z);
    add_light(0.0, LIGHT_END_Z);
}

void add_light(float x, float z)
{
    game_object@ light = _engine.create_game_light(0, 1000.0);
    light.set_position(x, LIGHT_HEIGHT, z);
    // The light takes its colour unscaled, as fractions of full strength.
    light.set_color(0.46, 0.45, 0.43, 1.0);
}

void _initialize()
{
    _engine.set_map_size(RINK_WIDTH, RINK_LENGTH);

    // The stick colour is also the team's colour on the score clock, the
    // mini-map and the selection window, so it is the bright one.
    color@ kings_red = _engine.create_color(200, 30, 40, 255);
    color@ kings_white = _engine.create_color(240, 240, 240, 255);
    color@ kings_black = _engine.create_color(25, 25, 30, 255);
    color@ foxes_blue = _engine.create_color(30, 90, 205, 255);
    color@ foxes_gold = _engine.create_color(245, 190, 30, 255);
    color@ foxes_navy = _engine.create_color(15, 25, 60, 255);

    @home = _engine.create_team();
    build_team(home, "Kings", "KNG", 0.0, kings_red, kings_red, kings_black, kings_white, kings_black);
    @away = _engine.create_team();
    build_team(away, "Foxes", "FOX", PI, foxes_blue, foxes_blue, foxes_navy, foxes_gold, foxes_gold);

    // Faceoff formation at centre ice, seen from the team facing +Z.
    @center = add_position("Center", "C", 0.0, -22.0);
    @left_wing = add_position("Left Wing", "LW", -110.0, -40.0);
    @right_wing = add_position("Right Wing", "RW", 110.0, -40.0);
    @left_defense = add_position("Left Defense", "LD", -90.0, -190.0);
    @right_defense = add_position("Right Defense", "RD", 90.0, -190.0);
    @goalie = add_position("Goalie", "G", 0.0, -GOAL_LINE + 20.0);

    add_statistic("Goals", "G");
    add_statistic("Assists", "A");

    build_ice();
    build_boards();
    build_out_of_play();
    build_stands();
    build_lights();

    // The team that defends a net owns it; each net opens toward centre ice.
    // A net's depth runs toward -Z before it is turned: unturned, the one on
    // the -Z goal line has its back to the end boards, and the one on the +Z
    // goal line is turned half round.
    net@ home_net = _engine.create_net_square(0.0, 0.0, -GOAL_LINE, NET_WIDTH, NET_HEIGHT, NET_DEPTH, NET_FRAME_RADIUS, 0.0);
    home_net.set_team(home);
    net@ away_net = _engine.create_net_square(0.0, 0.0, GOAL_LINE, NET_WIDTH, NET_HEIGHT, NET_DEPTH, NET_FRAME_RADIUS, PI);
    away_net.set_team(away);
}

void _deinitialize()
{
}

// Bots play at the level chosen in the Options screen, _game.bot_skill:
// 1 is easy, 2 normal (the default), 3 hard; 0 would be the plain steering
// that always skates forward toward centre ice.
void add_bot(string name, team@ t, position@ p)
{
    _engine.create_bot(name, t, p).set_skill(_game.bot_skill);
}

void add_bots()
{
    // A bot holds its place for the whole game and the selection window
    // disables held places, so the user's place, Center of the Kings, is
    // never given to a bot: there is no bot for it.
    add_bot("Makela", home, left_wing);
    add_bot("Okafor", home, right_wing);
    add_bot("Brandt", home, left_defense);
    add_bot("Lindqvist", home, right_defense);
    add_bot("Novak", home, goalie);

    add_bot("Fischer", away, center);
    add_bot("Duval", away, left_wing);
    add_bot("Sato", away, right_wing);
    add_bot("Kowalski", away, left_defense);
    add_bot("Moreau", away, right_defense);
    add_bot("Haugen", away, goalie);
}

void _start_game()
{
    _engine.server_send_notice("A new game begins: warm up!");
    // Single play gets a full team of opponents and five team mates; a
    // network game leaves every place to people. Every new game removes the
    // bots first, so they are added again here each time.
    if (_game.network_type == -1)
        add_bots();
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
