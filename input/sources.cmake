target_sources(korvane_core PRIVATE
  input/irrlicht_event_receiver.cpp
)
