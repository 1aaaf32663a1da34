# The text editor: its rules headless, and the window driven through its widgets over real
# generated clips.
tessalon_add_test(text_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/text_editor_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/text_editor_keyed_values_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_editor_screenshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_editor_scroll_tip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_editor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_editor_style_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_layer_defaults_test.cpp
  LIBS tessalon_editors tessalon_app
)
