target_sources(korvane_core PRIVATE
  engine/engine_instance.cpp
  engine/engine_flow.cpp
  engine/engine_objects.cpp
  engine/engine_roster.cpp
  engine/engine_players.cpp
  engine/engine_chat.cpp
  engine/engine_commands.cpp
  engine/admin_login_guard.cpp
  engine/game_action.cpp
  engine/outgoing_queue.cpp
  engine/pass_times.cpp
)
