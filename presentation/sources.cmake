target_sources(korvane_core PRIVATE
  presentation/graphics_instance.cpp
  presentation/graphics_object.cpp
  presentation/graphics_element.cpp
  presentation/truetype_font.cpp
  presentation/hud_layout.cpp
  presentation/visual_hooks.cpp
  presentation/skater_look.cpp
  presentation/active_object_look.cpp
  presentation/game_object_look.cpp
  presentation/match_view.cpp
  presentation/match_view_control.cpp
  presentation/match_view_cameras.cpp
  presentation/match_view_menus.cpp
  presentation/match_view_hud.cpp
  presentation/match_view_minimap.cpp
  presentation/x_display.cpp
)
