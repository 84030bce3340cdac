#pragma once
// What this process is in a match: the whole match with a user (local), the
// authority without a window (server), or a window mirroring a server
// (client). Scripts read the role as the integer -1/0/1 ("int network_type"
// of game_instance), so the value is stored as that one int32 and the
// questions below are the only way the code asks about it.

#include <cstdint>
#include <type_traits>

struct match_role {
    enum value_t : int32_t { local = -1, server = 0, client = 1 };

    int32_t value = local;  // -1 local, 0 server, 1 client: what scripts see

    constexpr match_role() = default;
    constexpr match_role(value_t v) : value(v) {}

    // The integer as a script or a test gives it, kept as it is.
    static constexpr match_role from_value(int32_t v)
    {
        match_role r;
        r.value = v;
        return r;
    }

    constexpr bool is_local() const { return value == local; }
    constexpr bool is_server() const { return value == server; }
    constexpr bool is_client() const { return value == client; }
    // Runs the simulation and the scripts, numbers new entities and decides
    // requests: local play and the server.
    constexpr bool simulates() const { return value != client; }
    // Has a window, input and sound: everything but the server.
    constexpr bool has_window() const { return value != server; }

    friend constexpr bool operator==(match_role a, match_role b) { return a.value == b.value; }
};

// The script property "int network_type" is registered on the int inside.
static_assert(sizeof(match_role) == sizeof(int32_t) && std::is_standard_layout_v<match_role>);
