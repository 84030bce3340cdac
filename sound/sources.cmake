target_sources(korvane_core PRIVATE
  sound/sound_instance.cpp
  sound/sound_source.cpp
  sound/sound_hooks.cpp
)
