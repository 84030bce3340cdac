target_sources(korvane_core PRIVATE
  network/network_packet.cpp
)
