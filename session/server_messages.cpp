/*
 * Builds the messages that describe the match from the engine's records. A listing copies one
 * record into an id and a list of tagged properties, the snapshot reads current poses from the ODE
 * geoms, and queue_full_game_contents puts the listings in sequence for one client. The builders
 * return their message by value and leave the match unchanged; only the last function touches the
 * outgoing queue. Null entries in the engine's lists are skipped, and a missing reference is
 * either left out or sent as 0.
 */
#include "session/server_messages.h"

#include <ode/ode.h>

#include "common/constants.h"
#include "engine/engine_instance.h"
#include "network/network_messages_roster.h"
#include "objects/active_object.h"
#include "objects/environment_object.h"
#include "objects/game_object.h"
#include "objects/net.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "skater/player.h"

namespace {

// A kit colour slot that the mod left unset is not listed: the client keeps
// its slot empty too.
void add_color(std::vector<property>& out, uint8_t tag, const color* c)
{
    if (c) out.push_back({tag, rgba_u8{c->r, c->g, c->b, c->a}});
}

// Position and rotation (degrees) of a part as the physics step leaves it.
void read_pose(const physics_object* part, float3& position, float3& rotation)
{
    // With no part or no geom the outputs keep what the caller put there. match_snapshot relies on
    // this for its fallback position.
    if (!part || !part->geom) return;
    const dReal* p = dGeomGetPosition(part->geom);
    // dReal is float or double depending on how ODE was built, while the message carries floats.
    position = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    dQuaternion q;
    dGeomGetQuaternion(part->geom, q);
    float euler[3];
    physics_instance::QuaternionToEuler(q, euler);
    // ODE cylinders lie along Z, the visual's cylinder along Y.
    if (part->type == physics_object_type_cylinder) euler[0] -= 90.0f;
    // The cylinder shift is not wrapped back into a range: a first angle of 90 goes out as 0, and
    // -120 goes out as -210.
    rotation = {euler[0], euler[1], euler[2]};
}

}  // namespace

team_listing_message team_listing(const team& t)
{
    team_listing_message m;
    m.id = t.id;
    // The wrapper type of a value decides how it is carried, and colours use three of them: bytes
    // for kits, 32-bit integers for containers and floats for game objects. Keep the one that
    // belongs to the record.
    m.properties = {{NETWORK_DATA_TYPE_NAME, t.name},
                    {NETWORK_DATA_TYPE_ABBREVIATION, t.abbreviation},
                    {NETWORK_DATA_TYPE_TEAM_SCORE, t.score}};
    // Three properties are fixed and up to six colours follow, so a team lists between three and
    // nine.
    add_color(m.properties, NETWORK_DATA_TYPE_TEAM_COLOR_NET, t.color_net);
    add_color(m.properties, NETWORK_DATA_TYPE_TEAM_COLOR_GLOVES, t.color_gloves);
    add_color(m.properties, NETWORK_DATA_TYPE_TEAM_COLOR_HAT, t.color_hat);
    add_color(m.properties, NETWORK_DATA_TYPE_TEAM_COLOR_PANTS, t.color_pants);
    add_color(m.properties, NETWORK_DATA_TYPE_TEAM_COLOR_SHIRT, t.color_shirt);
    add_color(m.properties, NETWORK_DATA_TYPE_TEAM_COLOR_STICK, t.color_stick);
    return m;
}

position_listing_message position_listing(const position& p)
{
    position_listing_message m;
    m.id = p.id;
    m.properties = {{NETWORK_DATA_TYPE_NAME, p.name}, {NETWORK_DATA_TYPE_ABBREVIATION, p.abbreviation}};
    return m;
}

// Describes the statistic itself; the values a participant has are sent separately, through the
// client's statistic_message.
statistic_listing_message statistic_listing(const statistic& s)
{
    statistic_listing_message m;
    m.id = s.id;
    m.properties = {{NETWORK_DATA_TYPE_NAME, s.name}, {NETWORK_DATA_TYPE_ABBREVIATION, s.abbreviation}};
    return m;
}

environment_object_listing_message environment_object_listing(const environment_object& o)
{
    // The message leaves out what the container's type does not carry.
    environment_object_listing_message m;
    m.id = o.id;
    // Width, height and depth travel under the 3D scale tag here, whereas a game object sends its
    // size and its scale under separate tags.
    m.properties = {{NETWORK_DATA_TYPE_TYPE, o.type},
                    {NETWORK_DATA_TYPE_POSITION, float3{o.x, o.y, o.z}},
                    {NETWORK_DATA_TYPE_SCALE_3D, float3{o.width, o.height, o.depth}},
                    {NETWORK_DATA_TYPE_THICKNESS, o.thickness},
                    {NETWORK_DATA_TYPE_CORNER_SIZE, o.corner_size},
                    {NETWORK_DATA_TYPE_CORNER_SEGMENTS, o.corner_segments},
                    {NETWORK_DATA_TYPE_COLOR, rgba_i32{o.color[0], o.color[1], o.color[2], o.color[3]}},
                    {NETWORK_DATA_TYPE_PHYSICAL, o.physical},
                    {NETWORK_DATA_TYPE_VISIBLE, o.visible}};
    return m;
}

game_object_listing_message game_object_listing(const game_object& o)
{
    game_object_listing_message m;
    m.id = o.id;
    // The pose comes from the record's own fields, not from a physics body as in the snapshot. The
    // light's shadow setting is reduced to a single byte, 1 for on and 0 for off.
    m.properties = {{NETWORK_DATA_TYPE_TYPE, o.type},
                    {NETWORK_DATA_TYPE_RADIUS, o.radius},
                    {NETWORK_DATA_TYPE_LENGTH, o.length},
                    {NETWORK_DATA_TYPE_MASS, o.mass},
                    {NETWORK_DATA_TYPE_POSITION, float3{o.position_x, o.position_y, o.position_z}},
                    {NETWORK_DATA_TYPE_ROTATION, float3{o.rotation_x, o.rotation_y, o.rotation_z}},
                    {NETWORK_DATA_TYPE_SCALE_3D, float3{o.scale_x, o.scale_y, o.scale_z}},
                    {NETWORK_DATA_TYPE_SIZE_3D, float3{o.width, o.height, o.depth}},
                    {NETWORK_DATA_TYPE_COLOR, rgba_f32{o.color_r, o.color_g, o.color_b, o.color_a}},
                    {NETWORK_DATA_TYPE_SHININESS, o.shininess},
                    {NETWORK_DATA_TYPE_MESH, o.mesh_file},
                    {NETWORK_DATA_TYPE_TEXTURE, o.texture},
                    {NETWORK_DATA_TYPE_SHADOWS, o.shadows},
                    {NETWORK_DATA_TYPE_FLIPPED, o.flipped},
                    {NETWORK_DATA_TYPE_FULLBRIGHT, o.fullbright},
                    {NETWORK_DATA_TYPE_MATERIAL_TYPE, o.material_type},
                    {NETWORK_DATA_TYPE_LIGHT_RADIUS, o.light_radius},
                    {NETWORK_DATA_TYPE_LIGHT_CAST_SHADOWS, static_cast<uint8_t>(o.cast_shadows ? 1 : 0)},
                    {NETWORK_DATA_TYPE_LIGHT_TYPE, o.light_type}};
    return m;
}

net_listing_message net_listing(const net& n)
{
    net_listing_message m;
    m.id = n.id;
    // A net without a team still carries the team tag, with 0 as its value. Only yaw is kept for a
    // net, so a yaw of 180 is sent as the rotation (0, 180, 0).
    m.properties = {{NETWORK_DATA_TYPE_TYPE, n.type},
                    {NETWORK_DATA_TYPE_TEAM_ID, n.team ? n.team->id : 0},
                    {NETWORK_DATA_TYPE_RADIUS, n.radius},
                    {NETWORK_DATA_TYPE_POSITION, float3{n.x, n.y, n.z}},
                    {NETWORK_DATA_TYPE_ROTATION, float3{0.0f, n.yaw, 0.0f}},
                    {NETWORK_DATA_TYPE_SIZE_3D, float3{n.width, n.height, n.depth}}};
    return m;
}

client_listing_message client_listing(const client& c)
{
    client_listing_message m;
    m.id = c.id;
    m.properties = {{NETWORK_DATA_TYPE_NAME, c.name}};
    // Here absence is told by leaving the tag out, not by a 0: a client with no team, position or
    // skater lists its name alone.
    if (c.team) m.properties.push_back({NETWORK_DATA_TYPE_TEAM_ID, c.team->id});
    if (c.position) m.properties.push_back({NETWORK_DATA_TYPE_POSITION_ID, c.position->id});
    if (c.player) m.properties.push_back({NETWORK_DATA_TYPE_PLAYER_ID, c.player->id});
    return m;
}

engine_options_message engine_options(const engine_instance& engine)
{
    engine_options_message m;
    m.fullbright_players = engine.fullbright_players;
    m.fullbright_nets = engine.fullbright_nets;
    m.shadows_tool = engine.shadows_tool;
    m.textured_active_object_shadows = engine.textured_active_object_shadows;
    return m;
}

translation_pack_update_message match_snapshot(const engine_instance& engine, int32_t now)
{
    translation_pack_update_message m;
    m.server_time = now;
    m.objects.reserve(engine.active_objects.size());
    for (const active_object* o : engine.active_objects) {
        if (!o) continue;
        object_pose pose;
        pose.id = o->id;
        // The stored coordinates are a fallback for an object without a geom; otherwise read_pose
        // overwrites them. In the fallback case the rotation keeps the default of object_pose.
        pose.position = {o->x, o->y, o->z};
        read_pose(o->_physics_object, pose.position, pose.rotation);
        m.objects.push_back(pose);
    }
    m.skaters.reserve(engine.players.size());
    for (const player* p : engine.players) {
        // An uninitialized skater is left out whole, while a play object is sent even without a
        // body. Entries therefore do not line up with the engine's lists, and the receiver has to
        // match them by id.
        if (!p || !p->initialized) continue;
        skater_pose pose;
        pose.player_id = p->id;
        // Each part is read on its own, so a missing one keeps its default pose without affecting
        // the other two.
        read_pose(p->upper_body, pose.upper_body_position, pose.upper_body_rotation);
        read_pose(p->body, pose.body_position, pose.body_rotation);
        read_pose(p->stick, pose.stick_position, pose.stick_rotation);
        m.skaters.push_back(pose);
    }
    return m;
}

void queue_full_game_contents(engine_instance& engine, const client& target)
{
    outgoing_queue& out = engine.outgoing;
    // The client id is turned into a connection only at delivery. If the client has left by then,
    // these messages are dropped.
    const int32_t to = target.id;
    out.push_message(server_mod_message{engine.mod}, to);
    out.push_message(server_map_size_message{engine.map_width, engine.map_height}, to);
    out.push_message(server_tick_rate_message{engine.tick_rate}, to);
    out.push_message(engine_options(engine), to);
    // Teams and positions are queued ahead of the nets and clients, whose listings refer to them
    // by id. Keep that order when adding a kind of record.
    for (const team* t : engine.teams)
        if (t) out.push_message(team_listing(*t), to);
    for (const position* p : engine.positions)
        if (p) out.push_message(position_listing(*p), to);
    for (const statistic* s : engine.statistics)
        if (s) out.push_message(statistic_listing(*s), to);
    for (const environment_object* o : engine.environment_objects)
        if (o) out.push_message(environment_object_listing(*o), to);
    for (const game_object* o : engine.game_objects)
        if (o) out.push_message(game_object_listing(*o), to);
    for (const net* n : engine.nets)
        if (n) out.push_message(net_listing(*n), to);
    // A play object builds its own listing, so its layout is not decided in this function.
    for (const active_object* o : engine.active_objects)
        if (o) out.push_message(o->listing(), to);
    for (const client* c : engine.clients) {
        if (!c) continue;
        // The listing goes before the statistics so that the participant is announced before
        // values are given for it.
        out.push_message(client_listing(*c), to);
        out.push_message(c->statistic_message(), to);
    }
}
