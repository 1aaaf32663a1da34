# The shape editor: drawing, picking and moving shapes on the preview, free of widgets, and
# the window over the shared editor window.
target_sources(tessalon_editor_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/shape_layer_defaults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shape_layer_defaults.h
  ${CMAKE_CURRENT_LIST_DIR}/shape_mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shape_mouse.h
)
target_sources(tessalon_editors PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/shape_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shape_editor.h
  ${CMAKE_CURRENT_LIST_DIR}/shape_editor_layout.h
)
