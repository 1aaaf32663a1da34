# The image watermark editor: its current picture, the new-layer rules, the presets and the
# size knobs' arithmetic, and the window over the shared editor window.
target_sources(tessalon_editors PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/editor_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_picture.h
  ${CMAKE_CURRENT_LIST_DIR}/image_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_editor.h
  ${CMAKE_CURRENT_LIST_DIR}/image_editor_layout.h
  ${CMAKE_CURRENT_LIST_DIR}/image_layer_defaults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_layer_defaults.h
  ${CMAKE_CURRENT_LIST_DIR}/thumbnail_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thumbnail_view.h
)
