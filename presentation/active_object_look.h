#pragma once
// What an active object looks like: the puck's mesh and its dark outline
// over the collision box, the stock textures of cubes and balls, and the
// shadow plane under any of them when the match asks for one. Reached by the
// simulation only through presentation_hooks.

class active_object;

void build_active_object_look(active_object* object);
void release_active_object_look(active_object* object);
