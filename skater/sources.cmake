target_sources(korvane_core PRIVATE
  skater/player.cpp
  skater/bot.cpp
)
