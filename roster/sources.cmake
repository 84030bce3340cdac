target_sources(korvane_core PRIVATE
  roster/client.cpp
  roster/team.cpp
  roster/color.cpp
  roster/position.cpp
  roster/statistic.cpp
)
