# The shape editor: the window driven through its widgets and the mouse on its preview over
# real generated clips.
tessalon_add_test(shape_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor_gestures.h
    ${CMAKE_CURRENT_LIST_DIR}/shape_editor_draw_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shape_editor_edit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shape_editor_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/shape_editor_screenshot_test.cpp
  LIBS tessalon_editors tessalon_app
)
