target_sources(korvane_core PRIVATE
  app/game_instance.cpp
  app/game_lifecycle.cpp
  app/game_configuration.cpp
  app/command_line.cpp
  app/game_menu.cpp
  app/config_reader.cpp
)
