target_sources(korvane_core PRIVATE
  physics/physics_instance.cpp
)
