target_sources(korvane_core PRIVATE
  objects/net.cpp
  objects/active_object.cpp
  objects/active_object_smoothing.cpp
  objects/environment_object.cpp
  objects/game_object.cpp
)
