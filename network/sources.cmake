target_sources(korvane_core PRIVATE
  network/network_message_dispatch.cpp
  network/network_message_table.cpp
  network/network_messages_join.cpp
  network/network_messages_listing.cpp
  network/network_messages_play.cpp
  network/network_messages_roster.cpp
  network/network_packet.cpp
  network/network_property.cpp
  network/network_text.cpp
)
