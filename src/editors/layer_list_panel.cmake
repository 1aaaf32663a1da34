# The editors' layer list with its buttons and position boxes, and dragging a layer on the
# preview; the rules behind them stay free of widgets in the editor model.
target_sources(tessalon_editor_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/layer_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layer_order.h
  ${CMAKE_CURRENT_LIST_DIR}/layer_position.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layer_position.h
  ${CMAKE_CURRENT_LIST_DIR}/layer_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layer_rows.h
  ${CMAKE_CURRENT_LIST_DIR}/preview_drag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_drag.h
)
target_sources(tessalon_editors PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/layer_list_artwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layer_list_artwork.h
  ${CMAKE_CURRENT_LIST_DIR}/layer_list_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layer_list_panel.h
  ${CMAKE_CURRENT_LIST_DIR}/layer_list_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layer_list_view.h
  ${CMAKE_CURRENT_LIST_DIR}/preview_dragger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_dragger.h
)
# The panel builds on the editor model's rules.
target_link_libraries(tessalon_editors PUBLIC tessalon_editor_model)
