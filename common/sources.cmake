target_sources(korvane_core PRIVATE
  common/helpers.cpp
  common/process_clock.cpp
)
