#pragma once
// What a skater looks like: the stick's blade and shaft, the animated legs
// and upper body in the team's colours, the eyes the camera looks from, and
// on a client the collision parts hung under the bodies the server moves.
// Reached by the simulation only through presentation_hooks.

class player;

// After the skater's bodies exist (their plain visuals are made with them).
void build_skater_look(player* skater);
// The team's colours on stick and meshes.
void paint_skater_look(player* skater);
// Everything of the look that the bodies do not release themselves.
void release_skater_look(player* skater);
