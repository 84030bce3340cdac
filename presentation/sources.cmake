target_sources(korvane_core PRIVATE
  presentation/graphics_instance.cpp
  presentation/graphics_object.cpp
  presentation/graphics_element.cpp
  presentation/truetype_font.cpp
  presentation/hud_layout.cpp
  presentation/engine_hud.cpp
  presentation/engine_minimap.cpp
  presentation/x_display.cpp
)
