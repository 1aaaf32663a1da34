# The editors' shared state and arithmetic, free of widgets, so the windows stay thin and the
# model can be tested without them.
add_library(tessalon_editor_model STATIC
  ${CMAKE_CURRENT_LIST_DIR}/editor_state.h
  ${CMAKE_CURRENT_LIST_DIR}/key_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_selection.h
  ${CMAKE_CURRENT_LIST_DIR}/keyed_layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyed_layer.h
  ${CMAKE_CURRENT_LIST_DIR}/knob_arithmetic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/knob_arithmetic.h
  ${CMAKE_CURRENT_LIST_DIR}/ruler_strip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ruler_strip.h
  ${CMAKE_CURRENT_LIST_DIR}/seek_slider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seek_slider.h
  ${CMAKE_CURRENT_LIST_DIR}/selected_layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selected_layer.h
  ${CMAKE_CURRENT_LIST_DIR}/timeline_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timeline_geometry.h
  ${CMAKE_CURRENT_LIST_DIR}/timeline_mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timeline_mouse.h
  ${CMAKE_CURRENT_LIST_DIR}/timeline_scale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timeline_scale.h
)
target_include_directories(tessalon_editor_model PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tessalon_editor_model PUBLIC tessalon_layers Qt6::Gui)
