# The image editor with its picture library, driven through their widgets over real generated
# clips and pictures made for the test.
tessalon_add_test(image_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor_gestures.h
    ${CMAKE_CURRENT_LIST_DIR}/image_editor_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/image_editor_screenshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_editor_test.cpp
  LIBS tessalon_editors tessalon_library tessalon_library_test_pictures tessalon_app
)
target_include_directories(image_editor_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/library)
# The screenshot uses the example pictures the build draws, when they are there.
target_compile_definitions(image_editor_tests PRIVATE TESSALON_EXAMPLE_DIR="${CMAKE_BINARY_DIR}/Example")
