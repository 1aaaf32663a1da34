# The editor windows, thin over their widget-free models.
add_library(tessalon_editors STATIC
  ${CMAKE_CURRENT_LIST_DIR}/colour_swatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_swatch.h
  ${CMAKE_CURRENT_LIST_DIR}/editor_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_controls.h
  ${CMAKE_CURRENT_LIST_DIR}/knob_slider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/knob_slider.h
  ${CMAKE_CURRENT_LIST_DIR}/text_style_artwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_style_artwork.h
  ${CMAKE_CURRENT_LIST_DIR}/text_style_host.h
  ${CMAKE_CURRENT_LIST_DIR}/text_style_layout.h
  ${CMAKE_CURRENT_LIST_DIR}/text_style_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_style_model.h
  ${CMAKE_CURRENT_LIST_DIR}/text_style_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_style_values.h
  ${CMAKE_CURRENT_LIST_DIR}/text_style_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_style_window.h
)
target_include_directories(tessalon_editors PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tessalon_editors PUBLIC tessalon_layers tessalon_dialogs Qt6::Widgets)
