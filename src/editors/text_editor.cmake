# The text watermark editor: the rules for a new layer and the position presets, and the window
# over the shared editor window.
target_sources(tessalon_editors PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/text_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_editor.h
  ${CMAKE_CURRENT_LIST_DIR}/text_editor_layout.h
  ${CMAKE_CURRENT_LIST_DIR}/text_layer_defaults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_layer_defaults.h
)
# The scrolling tip remembers in Setup.ini that it was shown.
target_link_libraries(tessalon_editors PUBLIC tessalon_settings)
