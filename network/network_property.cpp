/*
 * Turns tagged property lists into typed values and back, with a message's schema deciding how
 * each tag's bytes are interpreted. On receipt, the shared list walker hands over one tag at a
 * time, the schema supplies its kind, and the value is read, checked and then kept or counted as
 * dropped. Sending walks the schema instead, so the schema sets the order on the wire. Both
 * directions rely on the variant's index being equal to the numeric value kind.
 */
#include "network/network_property.h"

#include <cmath>

#include "network/network_text.h"

// kind_of casts the variant index straight to value_kind, so a new alternative needs a matching
// enumerator at the same position.
static_assert(std::variant_size_v<property_value> == 11);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(value_kind::rgba_u8), property_value>,
                             rgba_u8>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(value_kind::wide_text), property_value>,
                             std::wstring>);

namespace {

bool finite(float f) { return std::isfinite(f); }

// Reads one value of `entry`'s kind. Returns false when the packet ran out
// (the value is then incomplete); `acceptable` tells whether a complete value
// may be kept.
bool read_value(network_packet& packet, const tag_schema& entry, property_value& out, bool& acceptable)
{
    acceptable = true;
    switch (entry.kind) {
    case value_kind::u8: { uint8_t v = 0; packet >> v; out = v; break; }
    case value_kind::boolean: { bool v = false; packet >> v; out = v; break; }
    case value_kind::i32: { int32_t v = 0; packet >> v; out = v; break; }
    case value_kind::f32: { float v = 0; packet >> v; out = v; break; }
    case value_kind::f32_pair: { pitch_yaw v; packet >> v.pitch >> v.yaw; out = v; break; }
    case value_kind::f32_vec3: { float3 v; packet >> v.x >> v.y >> v.z; out = v; break; }
    case value_kind::rgba_u8: { rgba_u8 v; packet >> v.r >> v.g >> v.b >> v.a; out = v; break; }
    case value_kind::rgba_i32: { rgba_i32 v; packet >> v.r >> v.g >> v.b >> v.a; out = v; break; }
    case value_kind::rgba_f32: { rgba_f32 v; packet >> v.r >> v.g >> v.b >> v.a; out = v; break; }
    case value_kind::text: {
        std::string v;
        packet >> v;
        if (entry.text == tag_text::player_name) sanitize_network_text(v, network_text_rule::player_name);
        // The whole string has been consumed by now, so refusing it leaves the packet at the next
        // tag: 255 bytes are kept, 256 are dropped.
        if (entry.text == tag_text::file_name) acceptable = network_file_name_fits(v);
        out = std::move(v);
        break;
    }
    case value_kind::wide_text: { std::wstring v; packet >> v; out = std::move(v); break; }
    }
    // One check after the switch covers multi-part values too: a float3 cut after y fails here and
    // its partial value must not be used.
    if (!packet) return false;
    acceptable = acceptable && value_finite(out);
    return true;
}

void write_value(network_packet& packet, const property_value& value)
{
    std::visit(
        [&packet](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Components go out one by one in the order read_value takes them in; change both
            // together.
            if constexpr (std::is_same_v<T, pitch_yaw>) packet << v.pitch << v.yaw;
            else if constexpr (std::is_same_v<T, float3>) packet << v.x << v.y << v.z;
            else if constexpr (std::is_same_v<T, rgba_u8> || std::is_same_v<T, rgba_i32> ||
                               std::is_same_v<T, rgba_f32>)
                packet << v.r << v.g << v.b << v.a;
            else packet << v;
        },
        value);
}

const tag_schema* find_entry(std::span<const tag_schema> schema, uint8_t tag)
{
    // The first match wins, so a tag listed twice in a schema is always read with the earlier
    // entry's kind.
    for (const tag_schema& e : schema)
        if (e.tag == tag) return &e;
    return nullptr;
}

}  // namespace

value_kind kind_of(const property_value& value)
{
    return static_cast<value_kind>(value.index());
}

bool value_finite(const property_value& value)
{
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) return finite(v);
            else if constexpr (std::is_same_v<T, pitch_yaw>) return finite(v.pitch) && finite(v.yaw);
            else if constexpr (std::is_same_v<T, float3>) return finite(v.x) && finite(v.y) && finite(v.z);
            else if constexpr (std::is_same_v<T, rgba_f32>)
                return finite(v.r) && finite(v.g) && finite(v.b) && finite(v.a);
            else return true;
        },
        value);
}

read_result read_property_list(network_packet& packet, std::span<const tag_schema> schema,
                               std::vector<property>& out)
{
    return read_tagged_list(packet, [&](uint8_t tag, read_result& result) {
        const tag_schema* entry = find_entry(schema, tag);
        // The skipped tag's value bytes are then taken as tags, so one equal to 148 ends the list
        // with status ok.
        if (!entry) return true;  // skip the tag byte alone
        property p;
        p.tag = tag;
        bool acceptable = true;
        // False stops the walker, which reports cut_short; p is discarded, while earlier
        // properties stay in out.
        if (!read_value(packet, *entry, p.value, acceptable)) return false;
        if (acceptable) out.push_back(std::move(p));
        else ++result.dropped;
        return true;
    });
}

bool write_property_list(network_packet& packet, std::span<const tag_schema> schema,
                         const std::vector<property>& properties)
{
    std::size_t written = 0;
    // With schema tags A, B and properties B1, A1, B2, the packet gets A1, B1, B2.
    for (const tag_schema& entry : schema) {
        if (!entry.sent) continue;
        for (const property& p : properties) {
            // The kind is not sent, so a mismatched value would make the receiver misread
            // everything after it.
            if (p.tag != entry.tag || kind_of(p.value) != entry.kind) continue;
            packet << p.tag;
            write_value(packet, p.value);
            ++written;
        }
    }
    packet << NETWORK_DATA_END;
    // The count matches only if each sent tag and kind pair appears once in the schema. On false,
    // the packet still holds a properly ended list of the properties that fitted.
    return written == properties.size();
}
