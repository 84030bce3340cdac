target_sources(korvane_core PRIVATE
  input/irrlicht_event_receiver.cpp
  input/engine_local_control.cpp
  input/engine_cameras.cpp
)
