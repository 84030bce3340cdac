/*
 * Writes and reads the listings of server records, all as an id byte, a 32-bit record id and a
 * tagged property list. One schema per layout fixes the tags, their value kinds and the sending
 * order, and both directions of a message use the same one. Reading goes through read_listing and
 * writing through write_listing, so the message methods mostly just choose a schema. Environment
 * objects are the exception: their properties are filtered by object type before they are written.
 */
#include "network/network_messages_listing.h"

namespace {

using k = value_kind;

// Schemas list the tags in the order a sender writes them.
constexpr tag_schema team_schema[] = {
    {NETWORK_DATA_TYPE_NAME, k::wide_text},
    {NETWORK_DATA_TYPE_ABBREVIATION, k::wide_text},
    {NETWORK_DATA_TYPE_TEAM_SCORE, k::i32},
    {NETWORK_DATA_TYPE_TEAM_COLOR_NET, k::rgba_u8},
    {NETWORK_DATA_TYPE_TEAM_COLOR_GLOVES, k::rgba_u8},
    {NETWORK_DATA_TYPE_TEAM_COLOR_HAT, k::rgba_u8},
    {NETWORK_DATA_TYPE_TEAM_COLOR_PANTS, k::rgba_u8},
    {NETWORK_DATA_TYPE_TEAM_COLOR_SHIRT, k::rgba_u8},
    {NETWORK_DATA_TYPE_TEAM_COLOR_STICK, k::rgba_u8},
};

// Shared by position and statistic listings, so a change here alters both messages.
constexpr tag_schema name_schema[] = {
    {NETWORK_DATA_TYPE_NAME, k::wide_text},
    {NETWORK_DATA_TYPE_ABBREVIATION, k::wide_text},
};

// The kind belongs to the schema, not to the tag: TYPE is one byte here but an i32 for active and
// environment objects.
constexpr tag_schema net_schema[] = {
    {NETWORK_DATA_TYPE_TYPE, k::u8},
    {NETWORK_DATA_TYPE_TEAM_ID, k::i32},
    {NETWORK_DATA_TYPE_RADIUS, k::f32},
    {NETWORK_DATA_TYPE_POSITION, k::f32_vec3},
    {NETWORK_DATA_TYPE_ROTATION, k::f32_vec3},
    {NETWORK_DATA_TYPE_SIZE_3D, k::f32_vec3},
};

// The trailing false on the rotation row makes it read-only: it is accepted on arrival but not
// sent.
constexpr tag_schema active_object_schema[] = {
    {NETWORK_DATA_TYPE_TYPE, k::i32},
    {NETWORK_DATA_TYPE_LENGTH, k::i32},
    {NETWORK_DATA_TYPE_RADIUS, k::f32},
    {NETWORK_DATA_TYPE_MASS, k::f32},
    {NETWORK_DATA_TYPE_POSITION, k::f32_vec3},
    {NETWORK_DATA_TYPE_ROTATION, k::f32_vec3, tag_text::plain, false},
    {NETWORK_DATA_TYPE_SIZE_3D, k::f32_vec3},
};

constexpr tag_schema environment_object_schema[] = {
    {NETWORK_DATA_TYPE_TYPE, k::i32},
    {NETWORK_DATA_TYPE_POSITION, k::f32_vec3},
    {NETWORK_DATA_TYPE_SCALE_3D, k::f32_vec3},
    {NETWORK_DATA_TYPE_THICKNESS, k::f32},
    {NETWORK_DATA_TYPE_CORNER_SIZE, k::f32},
    {NETWORK_DATA_TYPE_CORNER_SEGMENTS, k::f32},
    {NETWORK_DATA_TYPE_COLOR, k::rgba_i32},
    {NETWORK_DATA_TYPE_PHYSICAL, k::boolean},
    {NETWORK_DATA_TYPE_VISIBLE, k::boolean},
};

// LENGTH is a float here and an i32 in active_object_schema, so a property list built for one
// message does not fit the other.
constexpr tag_schema game_object_schema[] = {
    {NETWORK_DATA_TYPE_TYPE, k::u8},
    {NETWORK_DATA_TYPE_RADIUS, k::f32},
    {NETWORK_DATA_TYPE_LENGTH, k::f32},
    {NETWORK_DATA_TYPE_MASS, k::f32},
    {NETWORK_DATA_TYPE_POSITION, k::f32_vec3},
    {NETWORK_DATA_TYPE_ROTATION, k::f32_vec3},
    {NETWORK_DATA_TYPE_SCALE_3D, k::f32_vec3},
    {NETWORK_DATA_TYPE_SIZE_3D, k::f32_vec3},
    {NETWORK_DATA_TYPE_COLOR, k::rgba_f32},
    {NETWORK_DATA_TYPE_SHININESS, k::f32},
    {NETWORK_DATA_TYPE_MESH, k::text, tag_text::file_name},
    {NETWORK_DATA_TYPE_TEXTURE, k::text, tag_text::file_name},
    {NETWORK_DATA_TYPE_SHADOWS, k::boolean},
    {NETWORK_DATA_TYPE_FLIPPED, k::boolean},
    {NETWORK_DATA_TYPE_FULLBRIGHT, k::boolean},
    {NETWORK_DATA_TYPE_MATERIAL_TYPE, k::i32},
    {NETWORK_DATA_TYPE_LIGHT_RADIUS, k::f32},
    {NETWORK_DATA_TYPE_LIGHT_CAST_SHADOWS, k::u8},
    {NETWORK_DATA_TYPE_LIGHT_TYPE, k::u8},
};

// The player_name rule on the name row is what gets the name sanitised on receipt, as read_listing
// does no cleaning itself.
constexpr tag_schema client_schema[] = {
    {NETWORK_DATA_TYPE_NAME, k::text, tag_text::player_name},
    {NETWORK_DATA_TYPE_TEAM_ID, k::i32},
    {NETWORK_DATA_TYPE_POSITION_ID, k::i32},
    {NETWORK_DATA_TYPE_PLAYER_ID, k::i32},
};

// A false return does not undo anything: the message id and record id are already in the packet by
// then.
bool write_listing(network_packet& packet, uint8_t message_id, int32_t id, std::span<const tag_schema> schema,
                   const std::vector<property>& properties)
{
    packet << message_id << id;
    return write_property_list(packet, schema, properties);
}

// Without its id a listing names no record, so it is not usable; after the id
// it is read as far as it goes.
read_result read_listing(network_packet& packet, std::span<const tag_schema> schema, int32_t& id,
                         std::vector<property>& properties)
{
    // Clearing first keeps a reused message object from mixing old properties with new ones, and
    // leaves the list empty if the id is cut short.
    properties.clear();
    packet >> id;
    if (!packet) return read_result::fixed(false);
    return read_property_list(packet, schema, properties);
}

// The tags an environment object of `type` carries besides 11, 55 and 56.
bool environment_tag_carried(int32_t type, uint8_t tag)
{
    // Example: a rounded container keeps all six tags named below, a box container keeps the first
    // four but drops both corner tags, and any other type drops all six.
    switch (tag) {
    case NETWORK_DATA_TYPE_POSITION:
    case NETWORK_DATA_TYPE_SCALE_3D:
    case NETWORK_DATA_TYPE_THICKNESS:
    case NETWORK_DATA_TYPE_COLOR:
        return type == ENVIRONMENT_OBJECT_TYPE_BOX_CONTAINER || type == ENVIRONMENT_OBJECT_TYPE_ROUNDED_CONTAINER;
    case NETWORK_DATA_TYPE_CORNER_SIZE:
    case NETWORK_DATA_TYPE_CORNER_SEGMENTS:
        return type == ENVIRONMENT_OBJECT_TYPE_ROUNDED_CONTAINER;
    default:
        // Tags without a type condition pass, including ones the schema does not list, so
        // write_property_list still sees those and can report them.
        return true;
    }
}

}  // namespace

// Generates schema() and read() from one array, so the schema a caller inspects is the one used
// for reading. The arrays have static storage, which keeps the returned span valid for the whole
// run. write() is defined separately for each message because one of them filters first.
#define KORVANE_LISTING(name_, schema_)                                                                 \
    std::span<const tag_schema> name_##_message::schema() { return schema_; }                          \
    read_result name_##_message::read(network_packet& packet)                                          \
    {                                                                                                  \
        return read_listing(packet, schema_, id, properties);                                          \
    }

// Each schema named here must also be the one passed in that message's write() below, or the two
// directions would disagree on kinds and order.
KORVANE_LISTING(team_listing, team_schema)
KORVANE_LISTING(position_listing, name_schema)
KORVANE_LISTING(statistic_listing, name_schema)
KORVANE_LISTING(net_listing, net_schema)
KORVANE_LISTING(active_object_listing, active_object_schema)
KORVANE_LISTING(environment_object_listing, environment_object_schema)
KORVANE_LISTING(game_object_listing, game_object_schema)
KORVANE_LISTING(client_listing, client_schema)
#undef KORVANE_LISTING

bool team_listing_message::write(network_packet& packet) const
{
    return write_listing(packet, message_id, id, team_schema, properties);
}

bool position_listing_message::write(network_packet& packet) const
{
    return write_listing(packet, message_id, id, name_schema, properties);
}

bool statistic_listing_message::write(network_packet& packet) const
{
    return write_listing(packet, message_id, id, name_schema, properties);
}

bool net_listing_message::write(network_packet& packet) const
{
    return write_listing(packet, message_id, id, net_schema, properties);
}

bool active_object_listing_message::write(network_packet& packet) const
{
    return write_listing(packet, message_id, id, active_object_schema, properties);
}

bool environment_object_listing_message::write(network_packet& packet) const
{
    // The type is looked up before filtering, so it may stand anywhere in the list. When the
    // lookup gives null, 0 is used, which is neither container type, and the container tags are
    // dropped.
    const int32_t* type = find_property<int32_t>(properties, NETWORK_DATA_TYPE_TYPE);
    std::vector<property> carried;
    carried.reserve(properties.size());
    // Filtering goes into a copy because write() is const, and the message keeps its full list.
    for (const property& p : properties)
        if (environment_tag_carried(type ? *type : 0, p.tag)) carried.push_back(p);
    // Properties dropped by type do not make the result false, since write_listing is not given
    // them: a box container with a corner size set can still return true.
    return write_listing(packet, message_id, id, environment_object_schema, carried);
}

bool game_object_listing_message::write(network_packet& packet) const
{
    return write_listing(packet, message_id, id, game_object_schema, properties);
}

bool client_listing_message::write(network_packet& packet) const
{
    return write_listing(packet, message_id, id, client_schema, properties);
}
