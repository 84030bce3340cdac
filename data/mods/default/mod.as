// Default mod: two teams facing each other down the length of the rink, five
// playing positions, goals and assists. The engine calls the functions that
// begin with an underscore; every one of them is defined here.

// Teams spawn at their own end and face the centre (yaw in radians).
const float RINK_LENGTH = 400.0;
const float RINK_WIDTH = 200.0;
const float HALF_PI = 1.5707964;
const float PI = 3.1415927;

team@ make_team(string name, string abbreviation, float spawn_z, float spawn_yaw,
                color@ stick, color@ shirt, color@ pants, color@ gloves, color@ hat, color@ net_color)
{
    team@ t = _engine.create_team();
    t.set_name(name);
    t.set_abbreviation(abbreviation);
    t.set_spawn(0, 10, spawn_z, spawn_yaw);
    t.set_color_stick(stick);
    t.set_color_shirt(shirt);
    t.set_color_pants(pants);
    t.set_color_gloves(gloves);
    t.set_color_hat(hat);
    t.set_color_net(net_color);
    return t;
}

position@ make_position(string name, string abbreviation, float distance, float angle)
{
    position@ p = _engine.create_position();
    p.set_name(name);
    p.set_abbreviation(abbreviation);
    p.set_spawn(distance, angle);
    return p;
}

statistic@ make_statistic(string name, string abbreviation)
{
    statistic@ s = _engine.create_statistic();
    s.set_name(name);
    s.set_abbreviation(abbreviation);
    return s;
}

void _initialize()
{
    _engine.set_map_size(RINK_WIDTH, RINK_LENGTH);

    // Home: red kit on white; away: blue kit on light grey.
    color@ home_dark = _engine.create_color(170, 20, 30, 255);
    color@ home_light = _engine.create_color(235, 235, 235, 255);
    color@ away_dark = _engine.create_color(20, 50, 160, 255);
    color@ away_light = _engine.create_color(200, 205, 215, 255);
    color@ stick = _engine.create_color(60, 40, 25, 255);
    color@ gloves = _engine.create_color(30, 30, 30, 255);

    make_team("Home", "HOM", -RINK_LENGTH * 0.5 + 40.0, 0.0,
              stick, home_dark, home_light, gloves, home_dark, home_dark);
    make_team("Away", "AWY", RINK_LENGTH * 0.5 - 40.0, PI,
              stick, away_dark, away_light, gloves, away_dark, away_dark);

    // Distances are measured from the team spawn point toward the centre.
    make_position("Goalie", "G", 0.0, 0.0);
    make_position("Left Defense", "LD", 40.0, HALF_PI * 0.5);
    make_position("Right Defense", "RD", 40.0, -HALF_PI * 0.5);
    make_position("Left Wing", "LW", 120.0, HALF_PI * 0.35);
    make_position("Center", "C", 130.0, 0.0);
    make_position("Right Wing", "RW", 120.0, -HALF_PI * 0.35);

    make_statistic("Goals", "G");
    make_statistic("Assists", "A");
}

void _deinitialize()
{
}

void _start_game()
{
    _engine.server_send_notice("A new game begins");
}

void _start_round()
{
}

void _start_play()
{
}

void _end_round()
{
}

void _end_game()
{
    _engine.server_send_notice("Game over");
}

void _team_point()
{
}
