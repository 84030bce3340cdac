/*
 * Connects presentation_hooks to the sound_instance of whichever game is passed in, so that
 * callers reach sound through plain function pointers. The forwarders look at game->sound on each
 * call and do nothing, or return null, when it is not there. Removing the hooks sets the same four
 * pointers back to null.
 */
#include "sound/sound_hooks.h"

#include "app/game_instance.h"
#include "common/presentation_hooks.h"
#include "sound/sound_instance.h"

namespace {

sound_source* load(game_instance* game, const char* file)
{
    return game->sound ? game->sound->load_sound(file) : nullptr;
}

void unload(game_instance* game, sound_source* source)
{
    if (game->sound) game->sound->unload_sound(source);
}

void play_at(game_instance* game, sound_source* source, float x, float y, float z, float min_distance)
{
    if (game->sound) game->sound->play_3d(source, x, y, z, min_distance, false);
}

void step(game_instance* game)
{
    if (game->sound) game->sound->process();
}

}  // namespace

void install_sound_hooks(presentation_hooks& hooks)
{
    hooks.load_sound = &load;
    hooks.unload_sound = &unload;
    hooks.play_sound_at = &play_at;
    hooks.sound_step = &step;
}

void remove_sound_hooks(presentation_hooks& hooks)
{
    hooks.load_sound = nullptr;
    hooks.unload_sound = nullptr;
    hooks.play_sound_at = nullptr;
    hooks.sound_step = nullptr;
}
