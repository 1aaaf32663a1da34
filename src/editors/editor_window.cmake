# The window design the text, image and shape editors are built from.
target_sources(tessalon_editors PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/editor_job.h
  ${CMAKE_CURRENT_LIST_DIR}/editor_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_window.h
  ${CMAKE_CURRENT_LIST_DIR}/editor_window_artwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_window_artwork.h
  ${CMAKE_CURRENT_LIST_DIR}/editor_window_knobs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_window_layout.h
  ${CMAKE_CURRENT_LIST_DIR}/editor_window_playback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_window_timeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_view.h
  ${CMAKE_CURRENT_LIST_DIR}/timeline_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timeline_view.h
)
target_link_libraries(tessalon_editors PUBLIC tessalon_editor_model tessalon_media
                      tessalon_platform_widgets)
