#pragma once
// What must hold in a match after any input from the network, checked by
// the fuzz targets after each input:
// - every rigid body's position, orientation and velocities are finite;
// - every registry holds no null entry and no id twice, and every link
//   between records (client <-> skater, skater -> team/position, a team's
//   skaters, the own client and skater, a skater's followed object, the
//   scorer and assists of the last goal) points at a record that is still
//   registered;
// - the network clients are registered clients, at most `peer_limit` of them.

#include <cstddef>
#include <string>

class engine_instance;
class physics_instance;

class match_invariants {
public:
    // Empty when everything holds; otherwise the first fault found.
    static std::string violations(const engine_instance& engine, const physics_instance* physics,
                                  std::size_t peer_limit);
    // Prints the fault and aborts, so a fuzzer records the input.
    static void require(const engine_instance& engine, const physics_instance* physics, std::size_t peer_limit);
};
