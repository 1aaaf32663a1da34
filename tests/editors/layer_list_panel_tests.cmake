# The editors' layer list: its rules headless, the panel and the preview dragging driven
# through their widgets on an editor-sized window.
tessalon_add_test(layer_list_panel_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/layer_list_panel_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/layer_list_panel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layer_order_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layer_position_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layer_rows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layer_stack.h
    ${CMAKE_CURRENT_LIST_DIR}/preview_drag_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/preview_dragger_test.cpp
  LIBS tessalon_editors tessalon_editor_model
)
