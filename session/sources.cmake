target_sources(korvane_core PRIVATE
  session/client_dispatch.cpp
  session/client_handlers_join.cpp
  session/client_handlers_listing.cpp
  session/client_handlers_play.cpp
  session/client_session.cpp
  session/network_library.cpp
  session/network_sessions.cpp
  session/server_handlers.cpp
  session/server_messages.cpp
  session/server_session.cpp
)
