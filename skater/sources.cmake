target_sources(korvane_core PRIVATE
  skater/player.cpp
  skater/skater_input.cpp
  skater/player_control.cpp
  skater/player_stick.cpp
  skater/player_bot.cpp
  skater/player_smoothing.cpp
  skater/bot.cpp
  skater/bot_brain.cpp
  skater/bot_pilot.cpp
  skater/bot_skill.cpp
  skater/bot_striker.cpp
  skater/bot_view.cpp
)
