# The shared editor window, driven offscreen through its widgets over real generated clips.
tessalon_add_test(editor_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor_window_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/editor_window_hooks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_window_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_window_playback_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_window_preview_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_window_screenshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_window_timeline_test.cpp
  LIBS tessalon_editors tessalon_app
)
