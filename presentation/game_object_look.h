#pragma once
// What a scripted game object looks like: its mesh or primitive, or its
// light, and each visual setting a mod changes (GAME_OBJECT_LOOK_*), taken
// from the object's stored fields. Reached by the simulation only through
// presentation_hooks.

class game_object;

// Before the object's body: the visual or the light for its type.
void build_game_object_look(game_object* object);
void update_game_object_look(game_object* object, int aspect, int argument);
void release_game_object_look(game_object* object);
