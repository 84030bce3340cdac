target_sources(korvane_core PRIVATE
  engine/engine_instance.cpp
  engine/engine_flow.cpp
  engine/game_action.cpp
)
