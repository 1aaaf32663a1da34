# The editors' widget-free model: timeline arithmetic, key commands and knobs over all three
# layer kinds.
tessalon_add_test(editor_model_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor_state_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_selection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyed_layer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/knob_arithmetic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layer_kinds.h
    ${CMAKE_CURRENT_LIST_DIR}/ruler_strip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seek_slider_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timeline_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timeline_mouse_test.cpp
  LIBS tessalon_editor_model
)
