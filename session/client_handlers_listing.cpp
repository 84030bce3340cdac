// A client builds the server's world from its listings. Each listing names a
// record by id: an unknown id creates the record (with the server's id), a
// known one is updated. The tags are applied in the order they arrived; at
// the end a record made by this listing is built (bodies and visuals) and
// the physics layer takes one step, then the kind's own finishing rule runs.

#include <cstdio>
#include <string>
#include <variant>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/constants.h"
#include "common/presentation_hooks.h"
#include "engine/engine_instance.h"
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
#include "session/client_handlers.h"
#include "skater/player.h"

namespace {

// More arc pieces than any rink needs; a larger count from the network would
// have a client build walls until it runs out of memory.
constexpr float LISTED_CORNER_SEGMENTS_MAX = 256.0f;

// Returns null when the property holds another type than T, so a tag that arrives with an
// unexpected type is skipped by the callers instead of being converted. A radius sent as an
// int32_t, for example, leaves the record's radius unchanged.
template <typename T>
const T* value_of(const property& p)
{
    return std::get_if<T>(&p.value);
}

void print_vector(const char* label, const float3& v)
{
    std::printf("%s%f,%f,%f\n", label, v.x, v.y, v.z);
}

// A name for the console: each character cut to 8 bits, and control
// characters shown as "?" so a name cannot steer the terminal.
std::string console_text(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        // The cut comes before the control test, and has to: the character 0x10A becomes 0x0A, a
        // line feed, and is then replaced by "?". Tested at full width it would pass. Characters
        // above 8 bits lose their upper part, so 0x141 prints as "A".
        const unsigned char byte = static_cast<unsigned char>(c & 0xFF);
        out.push_back(byte < 0x20 || byte == 0x7F ? '?' : static_cast<char>(byte));
    }
    return out;
}

// A file the server names is used only inside the data folders; an empty
// name means none.
bool usable_file_name(const std::string& name, const char* what)
{
    // The empty name is accepted before the path check. A caller then stores it, which clears an
    // earlier name; on_game_object_listing loads no texture for an empty one.
    if (name.empty() || is_safe_asset_name(name)) return true;
    std::printf("Refusing a %s name from the server that leaves the data folders\n", what);
    return false;
}

// Does nothing when the game has no physics, so the listing handlers can call it without checking
// first.
void physics_step(engine_instance& engine)
{
    if (engine.game->physics) engine.game->physics->process();
}

// A record the listing names for the first time, registered under the
// server's id; it is built when its listing ends.
template <typename T>
T* fresh_record(engine_instance& engine, std::vector<T*>& registry, int32_t id)
{
    // The caller must have looked the id up and found nothing, as duplicates are not checked here.
    // The registry keeps the raw pointer, and the record is in it before its tags are read and
    // before initialize() has run. Fields the listing does not mention keep the values the
    // constructor gave them.
    T* record = new T();
    record->game = engine.game;
    record->id = id;
    registry.push_back(record);
    return record;
}

// Shared by positions and statistics. A property that is not wide text is skipped, a missing tag
// leaves its string alone, and of two with the same tag the later one wins.
void set_names(std::wstring& name, std::wstring& abbreviation, const std::vector<property>& properties)
{
    for (const property& p : properties) {
        const std::wstring* text = value_of<std::wstring>(p);
        if (!text) continue;
        if (p.tag == NETWORK_DATA_TYPE_NAME) name = *text;
        if (p.tag == NETWORK_DATA_TYPE_ABBREVIATION) abbreviation = *text;
    }
}

}  // namespace

void on_team_listing(engine_instance& engine, const session_peer&, const team_listing_message& message)
{
    // Ids from the server start at 1, so an id of 0 or below is dropped before it can create a
    // record. The other listings keep the same rule.
    if (message.id < 1) return;
    team* t = engine.get_team_by_id(message.id);
    if (!t) {
        t = engine.create_team();
        t->id = message.id;
    }
    for (const property& p : message.properties) {
        // Here the value's type is tested first and the tag second: wide text can only be a name
        // or abbreviation, an int32_t only the score, an rgba_u8 only one of the six colors. A
        // score tag carrying text therefore matches no branch and changes nothing.
        if (const std::wstring* text = value_of<std::wstring>(p)) {
            if (p.tag == NETWORK_DATA_TYPE_NAME) {
                t->name = *text;
                std::printf("%s\n", console_text(*text).c_str());
            } else if (p.tag == NETWORK_DATA_TYPE_ABBREVIATION) {
                t->abbreviation = *text;
            }
        } else if (const int32_t* score = value_of<int32_t>(p)) {
            // Goes through set_score, as on_score_update does, so a score from a listing and one
            // from play take the same path.
            if (p.tag == NETWORK_DATA_TYPE_TEAM_SCORE) t->set_score(*score);
        } else if (const rgba_u8* c = value_of<rgba_u8>(p)) {
            color* made = engine.create_color(c->r, c->g, c->b, c->a);
            switch (p.tag) {
            case NETWORK_DATA_TYPE_TEAM_COLOR_STICK: t->color_stick = made; break;
            case NETWORK_DATA_TYPE_TEAM_COLOR_SHIRT: t->color_shirt = made; break;
            case NETWORK_DATA_TYPE_TEAM_COLOR_PANTS: t->color_pants = made; break;
            case NETWORK_DATA_TYPE_TEAM_COLOR_GLOVES: t->color_gloves = made; break;
            case NETWORK_DATA_TYPE_TEAM_COLOR_HAT: t->color_hat = made; break;
            case NETWORK_DATA_TYPE_TEAM_COLOR_NET: t->color_net = made; break;
            default: break;
            }
        }
    }
}

void on_position_listing(engine_instance& engine, const session_peer&, const position_listing_message& message)
{
    // As with teams, a known id is updated in place, so pointers that clients hold to this
    // position stay valid when it is listed again.
    if (message.id < 1) return;
    position* p = engine.get_position_by_id(message.id);
    if (!p) {
        p = engine.create_position();
        p->id = message.id;
    }
    set_names(p->name, p->abbreviation, message.properties);
    // Every position adds a button to the selection window.
    engine.tell_view(MATCH_VIEW_SELECTION);
}

void on_statistic_listing(engine_instance& engine, const session_peer&, const statistic_listing_message& message)
{
    if (message.id < 1) return;
    statistic* s = engine.get_statistic_by_id(message.id);
    if (!s) {
        s = engine.create_statistic();
        s->id = message.id;
    }
    set_names(s->name, s->abbreviation, message.properties);
}

void on_net_listing(engine_instance& engine, const session_peer&, const net_listing_message& message)
{
    std::printf("net listing received\n");
    if (message.id < 1) return;
    net* n = engine.get_net_by_id(message.id);
    // Remembered now, because after fresh_record the pointer is set in both cases and no longer
    // tells a new net from a known one.
    const bool fresh = !n;
    if (fresh) n = fresh_record(engine, engine.nets, message.id);
    // The team is only noted while the tags are read and is set after the net has been built,
    // wherever its tag stood in the listing. 0 stands for no team named, which leaves the net's
    // team as it is.
    int32_t team_id = 0;
    for (const property& p : message.properties) {
        switch (p.tag) {
        case NETWORK_DATA_TYPE_TYPE:
            if (const uint8_t* v = value_of<uint8_t>(p)) {
                n->type = *v;
                std::printf("type %d\n", *v);
            }
            break;
        case NETWORK_DATA_TYPE_TEAM_ID:
            if (const int32_t* v = value_of<int32_t>(p)) {
                team_id = *v;
                std::printf("team id %d\n", *v);
            }
            break;
        case NETWORK_DATA_TYPE_RADIUS:
            if (const float* v = value_of<float>(p)) {
                n->radius = *v;
                std::printf("radius %f\n", *v);
            }
            break;
        case NETWORK_DATA_TYPE_POSITION:
            if (const float3* v = value_of<float3>(p)) {
                n->x = v->x;
                n->y = v->y;
                n->z = v->z;
                print_vector("pos ", *v);
            }
            break;
        case NETWORK_DATA_TYPE_ROTATION:
            if (const float3* v = value_of<float3>(p)) {
                // Of the three angles only y is kept, as the yaw; x and z are just printed.
                n->yaw = v->y;
                print_vector("rot ", *v);
            }
            break;
        case NETWORK_DATA_TYPE_SIZE_3D:
            if (const float3* v = value_of<float3>(p)) {
                n->width = v->x;
                n->height = v->y;
                n->depth = v->z;
                print_vector("scale ", *v);
            }
            break;
        default:
            break;
        }
    }
    // initialize() waits until every tag has been read, so it sees the listed type, radius,
    // position and size whatever their order. A known net gets its new field values without being
    // built a second time.
    if (fresh) {
        n->initialize();
        physics_step(engine);
    }
    // The lookup finds only teams that are already known, so a net's team has to be listed before
    // the net.
    if (team_id > 0) n->set_team(engine.get_team_by_id(team_id));
}

void on_active_object_listing(engine_instance& engine, const session_peer&, const active_object_listing_message& message)
{
    std::printf("active object listing received\n");
    if (message.id < 1) return;
    active_object* o = engine.get_active_object_by_id(message.id);
    const bool fresh = !o;
    if (fresh) o = fresh_record(engine, engine.active_objects, message.id);
    // A known object moves or turns at once; a fresh one is built there.
    physics_object* body = !fresh && o->initialized ? o->_physics_object : nullptr;
    for (const property& p : message.properties) {
        switch (p.tag) {
        case NETWORK_DATA_TYPE_TYPE:
            if (const int32_t* v = value_of<int32_t>(p)) {
                o->type = *v;
                std::printf("type %d\n", *v);
            }
            break;
        // Lengths are int32_t for active objects but float for game objects. The type asked of
        // value_of must match what the message carries, or the value is dropped without a word.
        case NETWORK_DATA_TYPE_LENGTH:
            if (const int32_t* v = value_of<int32_t>(p)) {
                o->length = *v;
                std::printf("length %d\n", *v);
            }
            break;
        case NETWORK_DATA_TYPE_RADIUS:
            if (const float* v = value_of<float>(p)) {
                o->radius = *v;
                std::printf("radius %f\n", *v);
            }
            break;
        case NETWORK_DATA_TYPE_MASS:
            if (const float* v = value_of<float>(p)) {
                o->mass = *v;
                std::printf("mass %f\n", *v);
            }
            break;
        case NETWORK_DATA_TYPE_POSITION:
            if (const float3* v = value_of<float3>(p)) {
                o->x = v->x;
                o->y = v->y;
                o->z = v->z;
                print_vector("pos ", *v);
                // The fields alone would not move an object that is already built, so its body is
                // moved too. For a fresh object body is null and initialize() works from the
                // fields.
                if (body) body->set_position(v->x, v->y, v->z);
            }
            break;
        case NETWORK_DATA_TYPE_ROTATION:
            if (const float3* v = value_of<float3>(p)) {
                print_vector("rot ", *v);
                // Rotation is not stored in the record. It goes straight to the visual through a
                // hook, and so takes effect only when the object is already built, has a visual
                // and the hook is set.
                const presentation_hooks& hooks = engine.game->hooks;
                if (body && body->visual && hooks.turn_visual) hooks.turn_visual(body->visual, v->x, v->y, v->z);
            }
            break;
        case NETWORK_DATA_TYPE_SIZE_3D:
            if (const float3* v = value_of<float3>(p)) {
                o->width = v->x;
                o->height = v->y;
                o->depth = v->z;
                print_vector("scale ", *v);
            }
            break;
        default:
            break;
        }
    }
    if (fresh) {
        o->initialize();
        physics_step(engine);
    }
}

void on_environment_object_listing(engine_instance& engine, const session_peer&,
                                   const environment_object_listing_message& message)
{
    // This comes ahead of initialize() and of the id check, so even a listing with an unusable id
    // raises the flag. Nothing in this handler lowers it again.
    if (engine.game->physics) engine.game->physics->make_visuals = true;
    if (message.id < 1) return;
    environment_object* o = engine.get_environment_object_by_id(message.id);
    const bool fresh = !o;
    if (fresh) o = fresh_record(engine, engine.environment_objects, message.id);
    for (const property& p : message.properties) {
        switch (p.tag) {
        case NETWORK_DATA_TYPE_TYPE:
            if (const int32_t* v = value_of<int32_t>(p)) o->type = *v;
            break;
        case NETWORK_DATA_TYPE_POSITION:
            if (const float3* v = value_of<float3>(p)) {
                o->x = v->x;
                o->y = v->y;
                o->z = v->z;
            }
            break;
        case NETWORK_DATA_TYPE_SCALE_3D:
            if (const float3* v = value_of<float3>(p)) {
                o->width = v->x;
                o->height = v->y;
                o->depth = v->z;
            }
            break;
        case NETWORK_DATA_TYPE_THICKNESS:
            if (const float* v = value_of<float>(p)) o->thickness = *v;
            break;
        case NETWORK_DATA_TYPE_CORNER_SIZE:
            if (const float* v = value_of<float>(p)) o->corner_size = *v;
            break;
        case NETWORK_DATA_TYPE_CORNER_SEGMENTS:
            if (const float* v = value_of<float>(p)) {
                // 256 is still accepted and 257 refused, in which case the earlier value stays.
                // Written as "<=", the test also refuses NaN, for which every ordered comparison
                // is false; turning it round to "> max means refuse" would let NaN through.
                if (*v <= LISTED_CORNER_SEGMENTS_MAX)
                    o->corner_segments = *v;
                else
                    std::printf("Refusing %f corner segments from the server\n", *v);
            }
            break;
        case NETWORK_DATA_TYPE_COLOR:
            // The color's type differs by listing: rgba_i32 here, rgba_u8 for teams, rgba_f32 for
            // game objects. Asking for the wrong one yields null and the color is ignored.
            if (const rgba_i32* c = value_of<rgba_i32>(p)) o->set_color(c->r, c->g, c->b, c->a);
            break;
        case NETWORK_DATA_TYPE_PHYSICAL:
            if (const bool* v = value_of<bool>(p)) o->physical = *v;
            break;
        case NETWORK_DATA_TYPE_VISIBLE:
            if (const bool* v = value_of<bool>(p)) o->visible = *v;
            break;
        default:
            break;
        }
    }
    if (fresh) {
        o->initialize();
        physics_step(engine);
    }
    // On a fresh record a color tag was applied before initialize() had built anything. Setting
    // the stored channels once more lets the color reach what has been built since, and a listing
    // without a color tag repeats the color the record already has.
    o->set_color(o->color[0], o->color[1], o->color[2], o->color[3]);
}

void on_game_object_listing(engine_instance& engine, const session_peer&, const game_object_listing_message& message)
{
    if (message.id < 1) return;
    // A listed piece is new or changed (which takes it out of its batch);
    // the engine batches the scenery again once the burst is over.
    ++engine.scenery_listings;
    game_object* o = engine.get_game_object_by_id(message.id);
    const bool fresh = !o;
    if (fresh) o = fresh_record(engine, engine.game_objects, message.id);
    for (const property& p : message.properties) {
        switch (p.tag) {
        // The type is a uint8_t here and for nets, but an int32_t for active and environment
        // objects.
        case NETWORK_DATA_TYPE_TYPE:
            if (const uint8_t* v = value_of<uint8_t>(p)) o->type = *v;
            break;
        case NETWORK_DATA_TYPE_RADIUS:
            if (const float* v = value_of<float>(p)) o->radius = *v;
            break;
        case NETWORK_DATA_TYPE_LENGTH:
            if (const float* v = value_of<float>(p)) o->length = *v;
            break;
        case NETWORK_DATA_TYPE_MASS:
            if (const float* v = value_of<float>(p)) o->mass = *v;
            break;
        case NETWORK_DATA_TYPE_POSITION:
            if (const float3* v = value_of<float3>(p)) {
                o->position_x = v->x;
                o->position_y = v->y;
                o->position_z = v->z;
            }
            break;
        case NETWORK_DATA_TYPE_ROTATION:
            if (const float3* v = value_of<float3>(p)) {
                o->rotation_x = v->x;
                o->rotation_y = v->y;
                o->rotation_z = v->z;
            }
            break;
        // Scale and size are separate values: scale is passed to scale() after the loop on each
        // listing, while width, height and depth are only stored here.
        case NETWORK_DATA_TYPE_SCALE_3D:
            if (const float3* v = value_of<float3>(p)) {
                o->scale_x = v->x;
                o->scale_y = v->y;
                o->scale_z = v->z;
            }
            break;
        case NETWORK_DATA_TYPE_SIZE_3D:
            if (const float3* v = value_of<float3>(p)) {
                o->width = v->x;
                o->height = v->y;
                o->depth = v->z;
            }
            break;
        case NETWORK_DATA_TYPE_COLOR:
            if (const rgba_f32* c = value_of<rgba_f32>(p)) o->set_color(c->r, c->g, c->b, c->a);
            break;
        case NETWORK_DATA_TYPE_SHININESS:
            if (const float* v = value_of<float>(p)) o->set_shininess(*v);
            break;
        case NETWORK_DATA_TYPE_MESH:
            // A refused mesh or texture name leaves the former one in place, and the rest of the
            // listing still applies.
            if (const std::string* v = value_of<std::string>(p))
                if (usable_file_name(*v, "mesh")) o->mesh_file = *v;
            break;
        case NETWORK_DATA_TYPE_TEXTURE:
            if (const std::string* v = value_of<std::string>(p))
                if (usable_file_name(*v, "texture")) o->texture = *v;
            break;
        case NETWORK_DATA_TYPE_SHADOWS:
            if (const bool* v = value_of<bool>(p)) o->shadows = *v;
            break;
        case NETWORK_DATA_TYPE_FLIPPED:
            if (const bool* v = value_of<bool>(p)) o->flipped = *v;
            break;
        case NETWORK_DATA_TYPE_FULLBRIGHT:
            if (const bool* v = value_of<bool>(p)) o->fullbright = *v;
            break;
        case NETWORK_DATA_TYPE_MATERIAL_TYPE:
            if (const int32_t* v = value_of<int32_t>(p)) o->material_type = *v;
            break;
        case NETWORK_DATA_TYPE_LIGHT_RADIUS:
            if (const float* v = value_of<float>(p)) o->light_radius = *v;
            break;
        case NETWORK_DATA_TYPE_LIGHT_CAST_SHADOWS:
            // Sent as a byte, unlike the other flags, which arrive as bool; any value but 0 counts
            // as true.
            if (const uint8_t* v = value_of<uint8_t>(p)) o->cast_shadows = *v != 0;
            break;
        case NETWORK_DATA_TYPE_LIGHT_TYPE:
            if (const uint8_t* v = value_of<uint8_t>(p)) o->light_type = *v;
            break;
        default:
            break;
        }
    }
    if (fresh) {
        o->initialize();
        physics_step(engine);
    }
    // From here on the steps run for new and known records alike, and after initialize(), since
    // they act on the object and not just on its fields. They work from the stored fields, so a
    // partial listing is enough: if a known object is sent only the position 4, 0, 2, it moves
    // there and gets its old rotation and scale again.
    o->set_color(o->color_r, o->color_g, o->color_b, o->color_a);
    if (o->flipped) o->flip();
    if (o->fullbright) o->set_fullbright();
    if (o->shadows) o->add_shadows();
    o->set_position(o->position_x, o->position_y, o->position_z);
    o->set_rotation(o->rotation_x, o->rotation_y, o->rotation_z);
    o->scale(o->scale_x, o->scale_y, o->scale_z);
    // The texture comes last and is followed by a physics step of its own, so a fresh textured
    // object takes two steps in one listing. An empty name skips the load and removes nothing.
    if (!o->texture.empty()) {
        o->load_texture(o->texture);
        physics_step(engine);
    }
}

void on_client_listing(engine_instance& engine, const session_peer&, const client_listing_message& message)
{
    if (message.id < 1) return;
    client* c = engine.get_client_by_id(message.id);
    if (!c) {
        c = engine.create_client();
        c->id = message.id;
    }
    // Order matters in this loop: the team and position tags have to come before the player id,
    // because the player id is acted on as soon as it is read.
    for (const property& p : message.properties) {
        switch (p.tag) {
        case NETWORK_DATA_TYPE_NAME:
            if (const std::string* v = value_of<std::string>(p)) c->name = *v;
            break;
        case NETWORK_DATA_TYPE_TEAM_ID:
            // An id that is not known yet stores null here, which in turn keeps the player id
            // below from creating a skater.
            if (const int32_t* v = value_of<int32_t>(p)) c->team = engine.get_team_by_id(*v);
            break;
        case NETWORK_DATA_TYPE_POSITION_ID:
            if (const int32_t* v = value_of<int32_t>(p)) c->position = engine.get_position_by_id(*v);
            break;
        case NETWORK_DATA_TYPE_PLAYER_ID:
            if (const int32_t* v = value_of<int32_t>(p)) {
                // This break leaves only the switch. The tags that follow are still applied.
                if (*v < 1 || !c->team || !c->position) break;
                // As with an announced entry: an id another client's skater
                // holds is not taken twice.
                const player* holder = engine.get_player_by_id(*v);
                if (holder && holder->_client != c) break;
                // handle_enter_gameplay takes the ids of the team and position already resolved on
                // the client, not the raw numbers from the message.
                engine.handle_enter_gameplay(c, c->team->id, c->position->id);
                physics_step(engine);
                // The skater takes the server's id only now that it exists, and the check allows
                // for entering play having produced none. on_translation_pack_update finds skaters
                // by this id, so without it their poses would be passed over.
                if (c->player) c->player->id = *v;
            }
            break;
        default:
            break;
        }
    }
}
