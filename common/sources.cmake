target_sources(korvane_core PRIVATE
  common/helpers.cpp
  common/asset_path.cpp
  common/process_clock.cpp
  common/seeded_random.cpp
  common/smoothing_pace.cpp
)
