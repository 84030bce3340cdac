target_sources(korvane_core PRIVATE
  scripting/scripting_instance.cpp
)
