#pragma once
// Tagged property lists: a uint8 tag, that tag's value, ..., the end tag 148.
//
// Each message that carries a list names its tags in a schema: the value kind
// of each tag (the same tag may carry different kinds in different messages)
// and the order a sender writes them in. A received list is kept as a vector
// of properties in the order they arrived, because a receiver applies them in
// that order and some have effects that depend on it (every colour tag of a
// team listing makes a new colour).
//
// Receiving rules, for bytes from anyone:
// - a tag the schema does not name: only its tag byte is skipped and the next
//   byte is read as a tag (that is all a receiver can do without a length);
// - the end tag, or the end of the data, ends the list; a list that ends
//   without its end tag keeps what was read before the cut (the cut property
//   itself is lost);
// - a value that is not acceptable (a float that is not finite, an over-long
//   file name) drops only its property, and is counted in read_result::dropped.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/constants.h"
#include "network/network_packet.h"
#include "network/network_read_result.h"

class pitch_yaw {
public:
    float pitch = 0.0f;  // radians
    float yaw = 0.0f;
    bool operator==(const pitch_yaw&) const = default;
};

class float3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const float3&) const = default;
};

class rgba_u8 {
public:
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const rgba_u8&) const = default;
};

class rgba_i32 {
public:
    int32_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const rgba_i32&) const = default;
};

class rgba_f32 {
public:
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    bool operator==(const rgba_f32&) const = default;
};

// The alternatives in the order of value_kind.
using property_value = std::variant<uint8_t, bool, int32_t, float, pitch_yaw, float3, rgba_u8, rgba_i32, rgba_f32,
                                    std::string, std::wstring>;

enum class value_kind : uint8_t {
    u8 = 0,         // 1 byte
    boolean = 1,    // 1 byte, non-zero is true
    i32 = 2,        // 4 bytes big-endian
    f32 = 3,        // 4 bytes IEEE-754
    f32_pair = 4,   // 2 floats
    f32_vec3 = 5,   // 3 floats x, y, z
    rgba_u8 = 6,    // 4 bytes
    rgba_i32 = 7,   // 4 int32
    rgba_f32 = 8,   // 4 floats
    text = 9,       // narrow string
    wide_text = 10, // wide string
};

// What a text tag's value is, for the bounds applied on receipt.
enum class tag_text : uint8_t {
    plain,        // bounded only by the packet
    player_name,  // sanitize_network_text(player_name)
    file_name,    // refused above NETWORK_FILE_NAME_MAX_LENGTH
};

class tag_schema {
public:
    uint8_t tag = 0;
    value_kind kind = value_kind::u8;
    tag_text text = tag_text::plain;
    bool sent = true;  // false: accepted on receipt but never written
};

class property {
public:
    uint8_t tag = 0;
    property_value value;
    bool operator==(const property&) const = default;
};

value_kind kind_of(const property_value& value);
// False for a float, pair, vector or colour with a NaN or infinite component.
bool value_finite(const property_value& value);

// Walks a tagged list to its end tag or the end of the data, calling
// `entry(tag, result)` for every other tag byte; `entry` reads that tag's
// value (or nothing, for a tag it skips) and returns false when the data ran
// out inside it. A list without its end tag is reported cut_short.
template <typename Entry>
read_result read_tagged_list(network_packet& packet, Entry&& entry)
{
    read_result result;
    for (;;) {
        uint8_t tag = 0;
        packet >> tag;
        if (!packet) break;
        if (tag == NETWORK_DATA_END) return result;
        if (!entry(tag, result)) break;
    }
    result.status = read_status::cut_short;
    return result;
}

// Reads a list up to and including its end tag into `out` (appended, in
// order). Returns ok, or cut_short when the data ended first; always usable.
read_result read_property_list(network_packet& packet, std::span<const tag_schema> schema,
                               std::vector<property>& out);

// Writes the properties in schema order (properties with the same tag keep
// their order), then the end tag. A property whose tag is not in the schema,
// is never sent, or whose value has another kind is left out: returns false.
bool write_property_list(network_packet& packet, std::span<const tag_schema> schema,
                         const std::vector<property>& properties);

// The first property with `tag` holding a T, or null.
template <typename T>
const T* find_property(const std::vector<property>& properties, uint8_t tag)
{
    for (const property& p : properties)
        if (p.tag == tag)
            if (const T* v = std::get_if<T>(&p.value)) return v;
    return nullptr;
}
