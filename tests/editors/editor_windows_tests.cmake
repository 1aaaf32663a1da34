# The editor windows and their models, the windows driven offscreen through their widgets.
tessalon_add_test(editor_windows_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/recording_style_host.h
    ${CMAKE_CURRENT_LIST_DIR}/text_style_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_style_window_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/text_style_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_style_look_test.cpp
  LIBS tessalon_editors tessalon_app)
