// Touches every declaration of the script interface with its exact signature.
// What a server can reach runs in _initialize; what needs a window or a skater
// is compiled in functions the tests call when such objects exist.

void _initialize()
{
    print("build " + _game.build + " role " + _game.network_type + "\n");

    color@ kit = _engine.create_color(300, 10, -1, 255);
    print("color " + kit.id + " " + kit.r + " " + kit.g + " " + kit.b + " " + kit.a + "\n");
    kit.r = 1;
    kit.g = 258;
    kit.b = kit.b - 5;
    kit.a = -1;
    print("color set " + kit.r + " " + kit.g + " " + kit.b + " " + kit.a + "\n");

    team@ home = _engine.create_team();
    home.set_name("Home");
    home.set_abbreviation("HOM");
    home.name = home.name + " Team";
    home.abbreviation = "HT";
    home.set_spawn(0, 0, 10, 0);
    home.set_color_stick(kit);
    home.set_color_shirt(kit);
    home.set_color_pants(kit);
    home.set_color_gloves(kit);
    home.set_color_hat(kit);
    home.set_color_net(kit);
    print("team " + home.id + " " + home.name + " " + home.abbreviation + "\n");

    position@ centre = _engine.create_position();
    centre.set_name("Centre");
    centre.set_abbreviation("C");
    centre.name = centre.name + "!";
    centre.abbreviation = centre.abbreviation + "E";
    centre.set_spawn(5, 1.5707964);
    print("position " + centre.id + " " + centre.name + " " + centre.abbreviation + "\n");

    statistic@ goals = _engine.create_statistic();
    goals.set_name("Goals");
    goals.set_abbreviation("G");
    goals.name = "Goals scored";
    goals.abbreviation = goals.abbreviation;
    print("statistic " + goals.id + " " + goals.name + " " + goals.abbreviation + "\n");

    _engine.set_map_size(200, 100);
    _engine.map_width = _engine.map_width + 1;
    _engine.map_height = _engine.map_height + 1;
    _engine.fullbright_players = true;
    _engine.fullbright_nets = true;
    _engine.shadows_tool = true;
    _engine.textured_active_object_shadows = true;
    _engine.game_round_time = 300;
    _engine.game_clock = 299;
    _engine.game_round = 0;
    _engine.game_pause_time = 2;
    _engine.intermission_time = 9;
    _engine.game_state = GAME_STATE_FACEOFF;
    if (_engine.game_state == GAME_STATE_FACEOFF) print("state faceoff\n");
    _engine.game_state = GAME_STATE_NONE;
    print("map " + _engine.map_width + " " + _engine.map_height + "\n");

    physics_material@ ice = _physics.create_material();
    ice.mode = dContactBounce | dContactSoftCFM | dContactSoftERP;
    ice.mu = 0.5;
    ice.mu2 = 0.25;
    ice.slip1 = 0.1;
    ice.slip2 = 0.2;
    ice.bounce = 0.3;
    ice.bounce_vel = 0.4;
    ice.soft_cfm = 0.001;
    ice.soft_erp = 0.8;
    _physics.set_gravity(0, -45, 0);
    physics_object@ block = _physics.create_cube(0, 10, 0, 2, 2, 2, 1);
    physics_object@ ball = _physics.create_sphere(0,20,0,1,1);
    physics_object@ drum = _physics.create_cylinder(0,30,0, 1, 2, 1);
    physics_object@ floor = _physics.create_plane(0, 1, 0,0);
    block.set_space(_physics.space_ground);
    block.set_space(_physics.space_boundary);
    block.set_space(_physics.space_ground_stick);
    block.set_space(_physics.space_environment);
    block.set_space(_physics.space_players);
    block.set_space(_physics.space_player_tools);
    block.set_space(_physics.space_active_objects);
    block.set_space(_physics.space_generic_objects);
    block.set_material(ice);
    block.collision_group = COLLISION_GROUP_BOUNDARY;
    block.collision_group_id = block.id;
    block.set_color(1, 2, 3, 4);
    print("physics " + block.id + " " + ball.id + " " + drum.id + " " + floor.id + " group "
          + block.collision_group + " " + block.collision_group_id + "\n");

    active_object@ puck = _engine.create_active_puck(0, 1, 0, 1.5, 1, 0.17);
    active_object@ crate = _engine.create_active_cube(1,1,1, 2, 2, 2, 3);
    active_object@ bead = _engine.create_active_sphere(2,2,2,1,1);
    active_object@ can = _engine.create_active_cylinder(3,3,3, 1, 2, 1);
    // Built for real: bodies on the server, visuals only with a window.
    if (puck._physics_object !is null && puck._graphics_object is null)
        print("active " + puck.id + " " + crate.id + " " + bead.id + " " + can.id + "\n");

    game_object@ statue = _engine.create_game_mesh("statue.b3d", 1, 2, 3, -1);
    game_object@ box = _engine.create_game_cube(1, 2, 3, -1);
    game_object@ sheet = _engine.create_game_plane(4, 5, -1);
    game_object@ orb = _engine.create_game_sphere(2, -1);
    game_object@ pillar = _engine.create_game_cylinder(1, 5, -1);
    game_object@ zone = _engine.create_game_cube_trigger(0, 0, 0, 10, 10, 10);
    game_object@ bubble = _engine.create_game_sphere_trigger(1, 1, 1, 3);
    game_object@ tube = _engine.create_game_cylinder_trigger(2, 2, 2, 1, 4);
    game_object@ lamp = _engine.create_game_light(0, 150);
    box.set_position(1, 2, 3);
    box.set_rotation(0.1, 0.2, 0.3);
    box.set_shininess(20);
    box.set_color(10, 20, 30, 40);
    box.load_texture("wood.png");
    box.load_texture("wood.png", 0);
    box.flip();
    box.add_shadows();
    box.set_fullbright();
    box.set_material_type(EMT_SOLID);
    lamp.light_set_radius(200);
    lamp.light_set_type(1);
    lamp.light_cast_shadows(true);
    zone.set_tool_trigger_callback("on_tool");
    zone.set_player_trigger_callback("on_player");
    zone.set_active_object_trigger_callback("on_object");
    if (lamp._physics_object is null && statue._physics_object is null && sheet._physics_object is null
        && orb._physics_object is null && pillar._physics_object is null && bubble._physics_object !is null
        && tube._physics_object !is null)
        print("game objects without bodies\n");

    environment_object@ boards = _engine.create_container(0,0,0, 100, 4, 200, 1, 1);
    environment_object@ glass = _engine.create_container(0,4,0, 100, 8, 200, 0.5, 2, false, true);
    environment_object@ rounded = _engine.create_rounded_container(0,0,0, 100, 4, 200, 1, 10, 8, 1);
    environment_object@ rounded_glass = _engine.create_rounded_container(0,4,0, 100, 8, 200, 0.5, 10, 8, 2, true, false);
    boards.set_color(200, 200, 200, 255);
    boards.set_material_flag(EMF_LIGHTING, false);
    boards.set_material_flag(EMF_BACK_FACE_CULLING, true);
    boards.set_material_type(EMT_TRANSPARENT_ALPHA_CHANNEL);
    print("containers " + boards.id + " " + glass.id + " " + rounded.id + " " + rounded_glass.id + "\n");

    net@ goal = _engine.create_net_square(0,0,-90, 20, 12, 8, 0.5, 0);
    goal.set_team(home);

    bot@ robo = _engine.create_bot("Robo", home, centre);
    _engine.remove_bot(robo);
    _engine.create_bot("Robo 2", home, centre);
    _engine.remove_all_bots();
    _engine.clear_eliminations();
    _engine.server_send_notice("hello");
    print("initialized\n");
}

void use_graphics()
{
    _graphics.shadow_flag = true;
    graphics_object@ cube = _graphics.create_cube(1, 2, 3);
    graphics_object@ plane = _graphics.create_plane(1, 2);
    graphics_object@ sphere = _graphics.create_sphere(1);
    graphics_object@ cylinder = _graphics.create_cylinder(1, 2);
    cube.set_position(1, 2, 3);
    cube.set_color(1, 2, 3, 4);
    cube.load_texture("data/textures/placeholder.png");
    cube.load_texture("data/textures/placeholder.png", 0);
    cube.load_custom_texture("placeholder.png");
    cube.load_custom_texture("placeholder.png", 1);
    cube.set_material_flag(EMF_LIGHTING, false);
    cube.set_material_type(EMT_SOLID);
    print("graphics done\n");
}

void use_player(player &this_player)
{
    print("player " + this_player.id + " client " + this_player._client.name + "\n");
    client@ owner = this_player.get_client();
    print("team " + owner._team.id + "\n");
    print("position " + owner._position.id + "\n");
    print("skater " + owner._player.id + "\n");
    this_player.super_jump();
    this_player.uneliminate();
    owner.name = owner.name + "!";
    // Eliminating takes the client out of play: its skater is gone after this.
    owner.eliminate();
    owner.uneliminate();
}

void eliminate_player(player &this_player)
{
    this_player.eliminate();
}

void use_active_object(active_object &this_active_object)
{
    print("active object " + this_active_object.id + "\n");
}

void use_int(int value)
{
    print("int " + value + "\n");
}

void use_string(string value)
{
    print("string " + value + "\n");
}

void print_enums()
{
    print("GAME_STATE_NONE=" + GAME_STATE_NONE + "\n");
    print("GAME_STATE_PAUSE=" + GAME_STATE_PAUSE + "\n");
    print("GAME_STATE_ROUND_OVER=" + GAME_STATE_ROUND_OVER + "\n");
    print("GAME_STATE_TEAM_POINT=" + GAME_STATE_TEAM_POINT + "\n");
    print("GAME_STATE_GAME_OVER=" + GAME_STATE_GAME_OVER + "\n");
    print("GAME_STATE_COMPLETE_PAUSE=" + GAME_STATE_COMPLETE_PAUSE + "\n");
    print("GAME_STATE_FACEOFF=" + GAME_STATE_FACEOFF + "\n");
    print("COLLISION_GROUP_ACTIVE_OBJECT=" + COLLISION_GROUP_ACTIVE_OBJECT + "\n");
    print("COLLISION_GROUP_CUSTOM_GROUND=" + COLLISION_GROUP_CUSTOM_GROUND + "\n");
    print("COLLISION_GROUP_ENVIRONMENT=" + COLLISION_GROUP_ENVIRONMENT + "\n");
    print("COLLISION_GROUP_GROUND=" + COLLISION_GROUP_GROUND + "\n");
    print("COLLISION_GROUP_NONE=" + COLLISION_GROUP_NONE + "\n");
    print("COLLISION_GROUP_PLAYER=" + COLLISION_GROUP_PLAYER + "\n");
    print("COLLISION_GROUP_PLAYER_TOOL=" + COLLISION_GROUP_PLAYER_TOOL + "\n");
    print("COLLISION_GROUP_BOUNDARY=" + COLLISION_GROUP_BOUNDARY + "\n");
    print("COLLISION_GROUP_TRIGGER=" + COLLISION_GROUP_TRIGGER + "\n");
    print("dContactApprox0=" + dContactApprox0 + "\n");
    print("dContactApprox1=" + dContactApprox1 + "\n");
    print("dContactApprox1_1=" + dContactApprox1_1 + "\n");
    print("dContactApprox1_2=" + dContactApprox1_2 + "\n");
    print("dContactApprox1_N=" + dContactApprox1_N + "\n");
    print("dContactAxisDep=" + dContactAxisDep + "\n");
    print("dContactBounce=" + dContactBounce + "\n");
    print("dContactFDir1=" + dContactFDir1 + "\n");
    print("dContactMotion1=" + dContactMotion1 + "\n");
    print("dContactMotion2=" + dContactMotion2 + "\n");
    print("dContactMotionN=" + dContactMotionN + "\n");
    print("dContactMu2=" + dContactMu2 + "\n");
    print("dContactRolling=" + dContactRolling + "\n");
    print("dContactSlip1=" + dContactSlip1 + "\n");
    print("dContactSlip2=" + dContactSlip2 + "\n");
    print("dContactSoftCFM=" + dContactSoftCFM + "\n");
    print("dContactSoftERP=" + dContactSoftERP + "\n");
    print("EMF_LIGHTING=" + EMF_LIGHTING + "\n");
    print("EMF_BACK_FACE_CULLING=" + EMF_BACK_FACE_CULLING + "\n");
    print("EMT_SOLID=" + EMT_SOLID + "\n");
    print("EMT_SOLID_2_LAYER=" + EMT_SOLID_2_LAYER + "\n");
    print("EMT_LIGHTMAP=" + EMT_LIGHTMAP + "\n");
    print("EMT_LIGHTMAP_ADD=" + EMT_LIGHTMAP_ADD + "\n");
    print("EMT_LIGHTMAP_M2=" + EMT_LIGHTMAP_M2 + "\n");
    print("EMT_LIGHTMAP_M4=" + EMT_LIGHTMAP_M4 + "\n");
    print("EMT_LIGHTMAP_LIGHTING=" + EMT_LIGHTMAP_LIGHTING + "\n");
    print("EMT_LIGHTMAP_LIGHTING_M2=" + EMT_LIGHTMAP_LIGHTING_M2 + "\n");
    print("EMT_LIGHTMAP_LIGHTING_M4=" + EMT_LIGHTMAP_LIGHTING_M4 + "\n");
    print("EMT_DETAIL_MAP=" + EMT_DETAIL_MAP + "\n");
    print("EMT_SPHERE_MAP=" + EMT_SPHERE_MAP + "\n");
    print("EMT_REFLECTION_2_LAYER=" + EMT_REFLECTION_2_LAYER + "\n");
    print("EMT_TRANSPARENT_ADD_COLOR=" + EMT_TRANSPARENT_ADD_COLOR + "\n");
    print("EMT_TRANSPARENT_ALPHA_CHANNEL=" + EMT_TRANSPARENT_ALPHA_CHANNEL + "\n");
    print("EMT_TRANSPARENT_ALPHA_CHANNEL_REF=" + EMT_TRANSPARENT_ALPHA_CHANNEL_REF + "\n");
    print("EMT_TRANSPARENT_VERTEX_ALPHA=" + EMT_TRANSPARENT_VERTEX_ALPHA + "\n");
    print("EMT_TRANSPARENT_REFLECTION_2_LAYER=" + EMT_TRANSPARENT_REFLECTION_2_LAYER + "\n");
    print("EMT_NORMAL_MAP_SOLID=" + EMT_NORMAL_MAP_SOLID + "\n");
    print("EMT_NORMAL_MAP_TRANSPARENT_ADD_COLOR=" + EMT_NORMAL_MAP_TRANSPARENT_ADD_COLOR + "\n");
    print("EMT_NORMAL_MAP_TRANSPARENT_VERTEX_ALPHA=" + EMT_NORMAL_MAP_TRANSPARENT_VERTEX_ALPHA + "\n");
    print("EMT_PARALLAX_MAP_SOLID=" + EMT_PARALLAX_MAP_SOLID + "\n");
    print("EMT_PARALLAX_MAP_TRANSPARENT_ADD_COLOR=" + EMT_PARALLAX_MAP_TRANSPARENT_ADD_COLOR + "\n");
    print("EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA=" + EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA + "\n");
    print("EMT_ONETEXTURE_BLEND=" + EMT_ONETEXTURE_BLEND + "\n");
}

void _deinitialize() {}
void _start_game() {}
void _start_round() {}
void _start_play() {}
void _end_round() {}
void _end_game() {}
void _team_point() {}
