target_sources(korvane_core PRIVATE
  roster/client.cpp
  roster/chat_rate_limit.cpp
  roster/team.cpp
  roster/color.cpp
  roster/position.cpp
  roster/statistic.cpp
)
