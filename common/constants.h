#pragma once

// Shared constants of every subsystem. Each value is written out: wire ids,
// script enumerator values and table slots must never shift when a name is
// added or reordered.
//
// Values that travel as one byte (message ids, property tags, control inputs,
// game action types) are std::uint8_t, so that `packet << VALUE` writes exactly
// one byte; values that travel as int32 or live in int fields are int.

#include <cstdint>

// ---------------------------------------------------------------------------
// Physics step
// ---------------------------------------------------------------------------

// Simulated seconds advanced by one physics step (kept in single precision on
// purpose: every run must step by the same float value).
constexpr float STEP_SIZE = 0.00075f;

// Common scale of gravity, the contact correcting velocity and every skater
// force and torque; the small step needs large forces to move anything.
constexpr float STEP_MULTIPLIER = 245.0f;

// Kind of a physics_object. 5 (container) is declared but never built.
constexpr int physics_object_type_none = 0;
constexpr int physics_object_type_plane = 1;
constexpr int physics_object_type_box = 2;
constexpr int physics_object_type_sphere = 3;
constexpr int physics_object_type_cylinder = 4;
constexpr int physics_object_type_container = 5;

// Kind of a physics_joint.
constexpr int physics_joint_type_none = 0;
constexpr int physics_joint_type_amotor = 1;
constexpr int physics_joint_type_ball = 2;

// Value of physics_object.collision_group, 0..10; decides the contact rule of a
// pair. Also offered to scripts (except NETS and GOALS), so values are fixed.
enum CollisionGroup {
    COLLISION_GROUP_NONE = 0,           // default of every new object
    COLLISION_GROUP_GROUND = 1,         // ice / ground pieces
    COLLISION_GROUP_ENVIRONMENT = 2,    // boards and glass of containers
    COLLISION_GROUP_PLAYER = 3,         // skater body spheres
    COLLISION_GROUP_PLAYER_TOOL = 4,    // sticks
    COLLISION_GROUP_ACTIVE_OBJECT = 5,  // puck and other active objects
    COLLISION_GROUP_NETS = 6,           // net frames and mesh
    COLLISION_GROUP_GOALS = 7,          // goal-detection volumes
    COLLISION_GROUP_BOUNDARY = 8,       // invisible boundary walls
    COLLISION_GROUP_CUSTOM_GROUND = 9,  // script-made ground with its own surface
    COLLISION_GROUP_TRIGGER = 10,       // trigger volumes of game objects
};

// ---------------------------------------------------------------------------
// Match flow
// ---------------------------------------------------------------------------

// engine_instance::game_state, 0..6; int32 on the wire (clock message) and a
// script enumeration.
constexpr int GAME_STATE_NONE = 0;            // play: the clock runs
constexpr int GAME_STATE_PAUSE = 1;           // short pause, ends by itself
constexpr int GAME_STATE_ROUND_OVER = 2;      // intermission after a round
constexpr int GAME_STATE_TEAM_POINT = 3;      // after a goal, before the restart
constexpr int GAME_STATE_GAME_OVER = 4;       // game won; a new one follows
constexpr int GAME_STATE_COMPLETE_PAUSE = 5;  // frozen until changed from outside
constexpr int GAME_STATE_FACEOFF = 6;         // countdown to a faceoff restart

// game_action::type, one byte on the wire. NONE and SOUND are reserved: never
// created nor handled.
constexpr std::uint8_t GAME_ACTION_TYPE_NONE = 0;
constexpr std::uint8_t GAME_ACTION_TYPE_STATE_CHANGE = 1;  // value = new state, param_0 = pause s
constexpr std::uint8_t GAME_ACTION_TYPE_TEAM_POINT = 2;    // params 0..2: scorer, assists (client ids)
constexpr std::uint8_t GAME_ACTION_TYPE_GAME_OVER = 3;     // param_0 team id, param_1 client id
constexpr std::uint8_t GAME_ACTION_TYPE_SOUND = 4;
constexpr std::uint8_t GAME_ACTION_TYPE_3D_SOUND = 5;      // param_0 slot, params 5..7 position

// First slot of each group of puck sounds in the engine's 255-slot sound
// table; each group holds five variants (first slot + 0..4). PAD has no files.
constexpr int GAME_SOUND_PUCK_TAP = 50;     // slots 50..54
constexpr int GAME_SOUND_PUCK_SLAP = 55;    // slots 55..59
constexpr int GAME_SOUND_PUCK_BOARDS = 60;  // slots 60..64
constexpr int GAME_SOUND_PUCK_GLASS = 65;   // slots 65..69
constexpr int GAME_SOUND_PUCK_POST = 70;    // slots 70..74
constexpr int GAME_SOUND_PUCK_PAD = 75;     // named only; nothing is loaded here

// ---------------------------------------------------------------------------
// Skater control inputs (skater_input::move / turn / action).
// One byte each, sent as tags 67, 68 and 66 of the input message.
// ---------------------------------------------------------------------------

constexpr std::uint8_t MOVEMENT_STATE_NONE = 0;
constexpr std::uint8_t MOVEMENT_STATE_FORWARD = 1;
constexpr std::uint8_t MOVEMENT_STATE_BACKWARD = 2;
constexpr std::uint8_t MOVEMENT_STATE_STOPPED = 16;  // 16, not 3: a wire value, keep it

constexpr std::uint8_t TURNING_STATE_NONE = 0;
constexpr std::uint8_t TURNING_STATE_LEFT = 1;
constexpr std::uint8_t TURNING_STATE_RIGHT = 2;

constexpr std::uint8_t LEG_STATE_NONE = 0;
constexpr std::uint8_t LEG_STATE_CROUCH = 1;
constexpr std::uint8_t LEG_STATE_JUMP = 2;

// ---------------------------------------------------------------------------
// Match objects
// ---------------------------------------------------------------------------

// active_object::type, int32 on the wire (tag 11 of the active object listing).
constexpr int ACTIVE_OBJECT_TYPE_CUBE = 1;
constexpr int ACTIVE_OBJECT_TYPE_SPHERE = 2;
constexpr int ACTIVE_OBJECT_TYPE_CYLINDER = 3;
constexpr int ACTIVE_OBJECT_TYPE_PUCK = 4;

// net::type, one byte on the wire. Only square nets are built.
constexpr std::uint8_t NET_TYPE_SQUARE = 0;
constexpr std::uint8_t NET_TYPE_HOOP = 1;

// physics_object::child_group of a net's pieces (posts sound different).
constexpr int NET_CHILD_GROUP_POSTS = 1;
constexpr int NET_CHILD_GROUP_NET = 2;

// Rink container kind, int32 on the wire.
constexpr int ENVIRONMENT_OBJECT_TYPE_NONE = 0;
constexpr int ENVIRONMENT_OBJECT_TYPE_BOX_CONTAINER = 1;
constexpr int ENVIRONMENT_OBJECT_TYPE_ROUNDED_CONTAINER = 2;

// physics_object::child_group of a container's walls (boards vs glass sound).
constexpr int ENVIRONMENT_CHILD_GROUP_BOARDS = 1;
constexpr int ENVIRONMENT_CHILD_GROUP_GLASS = 2;

// game_object::type, one byte on the wire. Lights sit apart at 20.
constexpr std::uint8_t GAME_OBJECT_TYPE_NONE = 0;  // shown as "UNKNOWN TYPE"
constexpr std::uint8_t GAME_OBJECT_TYPE_MESH = 1;
constexpr std::uint8_t GAME_OBJECT_TYPE_SPHERE = 2;
constexpr std::uint8_t GAME_OBJECT_TYPE_CYLINDER = 3;
constexpr std::uint8_t GAME_OBJECT_TYPE_CUBE = 4;
constexpr std::uint8_t GAME_OBJECT_TYPE_PLANE = 5;
constexpr std::uint8_t GAME_OBJECT_TYPE_CUBE_TRIGGER = 6;
constexpr std::uint8_t GAME_OBJECT_TYPE_SPHERE_TRIGGER = 7;
constexpr std::uint8_t GAME_OBJECT_TYPE_CYLINDER_TRIGGER = 8;
constexpr std::uint8_t GAME_OBJECT_TYPE_LIGHT = 20;

// game_object::light_type, one byte on the wire (tag 112). Other values are
// stored but change nothing.
constexpr std::uint8_t LIGHT_TYPE_POINT = 0;
constexpr std::uint8_t LIGHT_TYPE_SPOT = 1;
constexpr std::uint8_t LIGHT_TYPE_DIRECTIONAL = 2;

// ---------------------------------------------------------------------------
// Presentation
// ---------------------------------------------------------------------------

// graphics_object::type. NONE is never given to a created object.
constexpr int GRAPHICS_OBJECT_TYPE_NONE = 0;
constexpr int GRAPHICS_OBJECT_TYPE_MESH = 1;  // static or animated mesh
constexpr int GRAPHICS_OBJECT_TYPE_SPHERE = 2;
constexpr int GRAPHICS_OBJECT_TYPE_CYLINDER = 3;
constexpr int GRAPHICS_OBJECT_TYPE_CUBE = 4;
constexpr int GRAPHICS_OBJECT_TYPE_PLANE = 5;

// Index into graphics_instance::fonts, 0..4 (pixel height in the comment).
constexpr int TEXT_SIZE_SMALLEST = 0;  // 16 px
constexpr int TEXT_SIZE_SMALL = 1;     // 19 px
constexpr int TEXT_SIZE_MEDIUM = 2;    // 22 px
constexpr int TEXT_SIZE_LARGE = 3;     // 24 px
constexpr int TEXT_SIZE_LARGEST = 4;   // 28 px

// GUI element id of the buttons the input receiver dispatches on; 0 and any
// other id do nothing. Non-button controls use id -1.
constexpr int GUI_BUTTON_SPECTATE = 1;
constexpr int GUI_BUTTON_SET_TEAM_POSITION = 2;  // team and position are in the element name
constexpr int GUI_BUTTON_MAIN_MENU_SINGLE_PLAYER = 3;
constexpr int GUI_BUTTON_MAIN_MENU_MULTIPLAYER = 4;
constexpr int GUI_BUTTON_MAIN_MENU_OPTIONS = 5;
constexpr int GUI_BUTTON_MAIN_MENU_EXIT = 6;
constexpr int GUI_BUTTON_OPTIONS_CANCEL = 7;
constexpr int GUI_BUTTON_OPTIONS_SAVE = 8;
constexpr int GUI_BUTTON_GAME_RESUME = 9;
constexpr int GUI_BUTTON_GAME_SELECT_TEAM = 10;
constexpr int GUI_BUTTON_GAME_OPTIONS = 11;          // shown, does nothing yet
constexpr int GUI_BUTTON_GAME_TEAM_MANAGEMENT = 12;  // shown, does nothing yet
constexpr int GUI_BUTTON_GAME_ADMIN = 13;            // shown, does nothing yet
constexpr int GUI_BUTTON_GAME_EXIT = 14;

// ---------------------------------------------------------------------------
// Network protocol
// ---------------------------------------------------------------------------

// ENet channels. Everything goes reliable and ordered on channel 0, so roster
// messages arrive in the order sent; the client input and the pose snapshot
// use channel 1 so they never wait behind the roster traffic.
constexpr std::uint8_t NETWORK_CHANNEL_DEFAULT = 0;
constexpr std::uint8_t NETWORK_CHANNEL_MOTION = 1;

// Message id: the first byte of every packet, one message per packet.
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_REQUEST_IDENTIFICATION = 10;     // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_SUPPLY_IDENTIFICATION = 11;      // client -> server
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_CONFIRM_IDENTIFICATION = 12;     // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_CLIENT_CONNECTED = 13;           // server -> all
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_CLIENT_DISCONNECTED = 14;        // server -> all
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_INVALID_VERSION = 15;            // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_TEAM_LISTING = 20;               // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_POSITION_LISTING = 21;           // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_STATISTIC_LISTING = 22;          // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_NET_LISTING = 23;                // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_ACTIVE_OBJECT_LISTING = 24;      // server -> one or all
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_ENVIRONMENT_OBJECT_LISTING = 25; // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_GAME_OBJECT_LISTING = 26;        // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_CLIENT_LISTING = 28;             // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_ACTIVE_OBJECT_REMOVE = 30;       // server -> each client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_CLIENT_USER_UPDATE = 44;         // client -> server, channel 1
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_TRANSLATION_PACK_UPDATE = 45;    // server -> all, channel 1, unreliable
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_REQUEST_ENTER_GAMEPLAY = 50;     // client -> server
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_ANNOUNCE_ENTER_GAMEPLAY = 51;    // server -> all
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_REQUEST_LEAVE_GAMEPLAY = 52;     // client -> server
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_ANNOUNCE_LEAVE_GAMEPLAY = 53;    // server -> all
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_ANNOUNCE_NEW_GAME = 54;          // server -> all
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_SERVER_NAME = 60;                // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_SERVER_MOTD = 61;                // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_SERVER_MOD = 62;                 // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_SERVER_MAP_SIZE = 63;            // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_SERVER_TICK_RATE = 64;           // server -> one or all
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_SERVER_CLEAR_MOD = 65;           // server -> each client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_ENGINE_OPTIONS = 66;             // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_GAME_ACTION = 70;                // server -> all
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_GAME_UPDATE = 71;                // server -> each client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE = 72;           // server -> all or one
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_SCORE_UPDATE = 73;               // server -> all
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_FOCUS_ACTIVE_OBJECT = 74;        // server -> one client
constexpr std::uint8_t NETWORK_MESSAGE_TYPE_CHAT_MESSAGE = 90;               // both ways, layouts differ

// Kind byte of a server-to-client chat message.
constexpr std::uint8_t NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NOTICE = 0;  // from the server itself
constexpr std::uint8_t NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NORMAL = 1;  // a client's chat line

// Property tag, one byte before each tagged value. A receiver skips only the
// tag byte of a tag it does not handle, so never send a tag a message does not
// list. 3, 6, 8, 10, 60..64 and 101 are carried by no message; 90..97 carry a
// game action's param_0..param_7 (all int32) whatever their names say.
constexpr std::uint8_t NETWORK_DATA_TYPE_NAME = 1;
constexpr std::uint8_t NETWORK_DATA_TYPE_ABBREVIATION = 2;
constexpr std::uint8_t NETWORK_DATA_TYPE_ID = 3;
constexpr std::uint8_t NETWORK_DATA_TYPE_POSITION = 4;
constexpr std::uint8_t NETWORK_DATA_TYPE_ROTATION = 5;
constexpr std::uint8_t NETWORK_DATA_TYPE_SCALE_2D = 6;
constexpr std::uint8_t NETWORK_DATA_TYPE_SCALE_3D = 7;
constexpr std::uint8_t NETWORK_DATA_TYPE_SIZE_2D = 8;
constexpr std::uint8_t NETWORK_DATA_TYPE_SIZE_3D = 9;
constexpr std::uint8_t NETWORK_DATA_TYPE_TIME = 10;
constexpr std::uint8_t NETWORK_DATA_TYPE_TYPE = 11;
constexpr std::uint8_t NETWORK_DATA_TYPE_COLOR = 12;
constexpr std::uint8_t NETWORK_DATA_TYPE_TEXTURE = 13;
constexpr std::uint8_t NETWORK_DATA_TYPE_LENGTH = 14;
constexpr std::uint8_t NETWORK_DATA_TYPE_MESH = 15;
constexpr std::uint8_t NETWORK_DATA_TYPE_TEAM_ID = 20;
constexpr std::uint8_t NETWORK_DATA_TYPE_POSITION_ID = 21;
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_ID = 22;
constexpr std::uint8_t NETWORK_DATA_TYPE_TEAM_SCORE = 30;
constexpr std::uint8_t NETWORK_DATA_TYPE_TEAM_COLOR_STICK = 31;
constexpr std::uint8_t NETWORK_DATA_TYPE_TEAM_COLOR_SHIRT = 32;
constexpr std::uint8_t NETWORK_DATA_TYPE_TEAM_COLOR_PANTS = 33;
constexpr std::uint8_t NETWORK_DATA_TYPE_TEAM_COLOR_GLOVES = 34;
constexpr std::uint8_t NETWORK_DATA_TYPE_TEAM_COLOR_HAT = 35;
constexpr std::uint8_t NETWORK_DATA_TYPE_TEAM_COLOR_NET = 36;
constexpr std::uint8_t NETWORK_DATA_TYPE_THICKNESS = 50;
constexpr std::uint8_t NETWORK_DATA_TYPE_CORNER_SIZE = 51;
constexpr std::uint8_t NETWORK_DATA_TYPE_CORNER_SEGMENTS = 52;
constexpr std::uint8_t NETWORK_DATA_TYPE_RADIUS = 53;
constexpr std::uint8_t NETWORK_DATA_TYPE_MASS = 54;
constexpr std::uint8_t NETWORK_DATA_TYPE_PHYSICAL = 55;
constexpr std::uint8_t NETWORK_DATA_TYPE_VISIBLE = 56;
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_UPPER_BODY_POSITION = 60;
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_UPPER_BODY_ROTATION = 61;
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_LOWER_BODY_POSITION = 62;
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_LOWER_BODY_ROTATION = 63;
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_STICK_POSITION = 64;
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_STICK_ROTATION = 65;    // input: stick pitch, yaw
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_LEG_STATE = 66;         // input: skater_input::action
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_MOVEMENT_STATE = 67;    // input: skater_input::move
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_TURNING_STATE = 68;     // input: skater_input::turn
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_STICK_ANGLE = 69;       // input: stick roll
constexpr std::uint8_t NETWORK_DATA_TYPE_PLAYER_BODY_ROTATION = 71;     // input: upper body pitch, yaw
constexpr std::uint8_t NETWORK_DATA_TYPE_SHADOWS = 80;
constexpr std::uint8_t NETWORK_DATA_TYPE_FLIPPED = 81;
constexpr std::uint8_t NETWORK_DATA_TYPE_FULLBRIGHT = 82;
constexpr std::uint8_t NETWORK_DATA_TYPE_MATERIAL_TYPE = 83;
constexpr std::uint8_t NETWORK_DATA_TYPE_SHININESS = 84;
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_ACTION_INT_1 = 90;    // param_0
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_ACTION_INT_2 = 91;    // param_1
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_ACTION_INT_3 = 92;    // param_2
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_ACTION_INT_4 = 93;    // param_3
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_1 = 94;  // param_4 (int32)
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_2 = 95;  // param_5 (int32)
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_3 = 96;  // param_6 (int32)
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_ACTION_FLOAT_4 = 97;  // param_7 (int32)
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_ACTION_SUB_TYPE = 98; // game_action::value
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_UPDATE_CLOCK = 100;
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_UPDATE_SCORE = 101;
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_UPDATE_PAUSE_TIME = 102;
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_UPDATE_ROUND = 103;
constexpr std::uint8_t NETWORK_DATA_TYPE_GAME_UPDATE_STATE = 104;
constexpr std::uint8_t NETWORK_DATA_TYPE_LIGHT_RADIUS = 110;
constexpr std::uint8_t NETWORK_DATA_TYPE_LIGHT_CAST_SHADOWS = 111;
constexpr std::uint8_t NETWORK_DATA_TYPE_LIGHT_TYPE = 112;
constexpr std::uint8_t NETWORK_DATA_TYPE_ENGINE_FULLBRIGHT_PLAYERS = 113;
constexpr std::uint8_t NETWORK_DATA_TYPE_ENGINE_FULLBRIGHT_NETS = 114;
constexpr std::uint8_t NETWORK_DATA_TYPE_ENGINE_SHADOWS_TOOL = 115;
constexpr std::uint8_t NETWORK_DATA_TYPE_ENGINE_TEXTURED_ACTIVE_OBJECT_SHADOWS = 116;
constexpr std::uint8_t NETWORK_DATA_TYPE_TRANSLATION_TYPE_PLAYER = 120;         // snapshot entry: skater
constexpr std::uint8_t NETWORK_DATA_TYPE_TRANSLATION_TYPE_ACTIVE_OBJECT = 121;  // snapshot entry: object

// Closes every property list.
constexpr std::uint8_t NETWORK_DATA_END = 148;
