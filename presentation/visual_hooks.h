#pragma once
// The graphics layer's side of presentation_hooks: plain visuals of bodies
// and the look of skaters. Installed by graphics_instance::initialize and
// removed by deinitialize.

struct presentation_hooks;

void install_visual_hooks(presentation_hooks& hooks);
void remove_visual_hooks(presentation_hooks& hooks);
