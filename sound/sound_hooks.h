#pragma once
// The sound layer's side of presentation_hooks: loading, positional playback
// and the listener step. Installed by sound_instance::initialize and removed
// by deinitialize.

struct presentation_hooks;

void install_sound_hooks(presentation_hooks& hooks);
void remove_sound_hooks(presentation_hooks& hooks);
