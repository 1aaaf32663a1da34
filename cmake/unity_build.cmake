# Unity builds: each library and program compiles its sources in a few combined units, so the
# Qt, FFmpeg and GoogleTest headers are read a few times per target instead of once per file.
# The files below keep their own unit: a helper in their unnamed namespace shares its name with
# one of another file of the same target (in one unit they would clash, or worse, quietly become
# overloads of each other), or they say `using namespace` for the whole file.
set(TESSALON_OWN_UNIT_SOURCES
  assets/examples/festival.cpp
  bench/effects_bench.cpp
  bench/image_layer_bench.cpp
  bench/preview_hook_bench.cpp
  bench/shape_layer_bench.cpp
  bench/text_layer_bench.cpp
  src/app/preview_panel.cpp
  src/cli/run_command.cpp
  src/dialogs/info_window.cpp
  src/dialogs/log_window.cpp
  src/editors/model/preview_drag.cpp
  src/editors/model/shape_mouse.cpp
  src/editors/windows/image_editor.cpp
  src/editors/windows/shape_editor.cpp
  src/editors/windows/text_style_window.cpp
  src/effects/tone_steps.cpp
  src/layers/text_direct.cpp
  src/layers/text_scroll.cpp
  src/layers/text_tile.cpp
  src/media/video_source.cpp
  src/project/project_output.cpp
  src/update/update_window.cpp
  tests/app/snapshot_test.cpp
  tests/batch/batch_run_test.cpp
  tests/cli/cli_output_names_test.cpp
  tests/cli/cli_program_test.cpp
  tests/cli/cli_project_file_test.cpp
  tests/cli/cli_project_limits_test.cpp
  tests/cli/cli_resume_test.cpp
  tests/cli/real_video_kinds_test.cpp
  tests/cli/resume_record_test.cpp
  tests/editors/seek_slider_test.cpp
  tests/editors/text_style_window_test.cpp
  tests/editors/timeline_geometry_test.cpp
  tests/editors/timeline_mouse_test.cpp
  tests/imaging/mask_blend_test.cpp
  tests/layers/image_layer_test.cpp
  tests/layers/interpolation_test.cpp
  tests/layers/keyed_layer_test.cpp
  tests/layers/layer_renderers_test.cpp
  tests/layers/sign_hit_test.cpp
  tests/layers/sign_layer_test.cpp
  tests/layers/sign_marks_test.cpp
  tests/layers/sign_outline_test.cpp
  tests/layers/sign_paint_test.cpp
  tests/layers/text_golden_test.cpp
  tests/layers/text_layer_test.cpp
  tests/layers/text_scroll_test.cpp
  tests/layers/text_tile_test.cpp
  tests/layers/touched_rows_test.cpp
  tests/library/library_model_test.cpp
  tests/library/user_file_name_test.cpp
  tests/media/encoder_picture_path_test.cpp
  tests/media/packet_span_test.cpp
  tests/media/target_presets_test.cpp
  tests/project/output_keys_test.cpp
  tests/project/project_kinds_test.cpp
  tests/project/project_load_test.cpp
  tests/project/project_round_trip_test.cpp
  tests/project/project_versions_test.cpp
  tests/setup/wizard/launcher_test.cpp
  tests/setup/wizard/wizard_flow_test.cpp
  tests/setup/wizard/wizard_install_test.cpp
  tests/setup/wizard/wizard_safety_test.cpp
  tests/update/http_fetcher_test.cpp
  tests/update/update_check_test.cpp
  tests/update/update_round_trip_test.cpp
  tests/update/update_window_test.cpp
  tests/upgrade/oversized_list_test.cpp
  tests/upgrade/update_refusal_test.cpp
)

# Every folder the build has read, from the top one down.
function(_tessalon_read_folders folder out)
  set(folders ${folder})
  get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS below)
    _tessalon_read_folders(${sub} more)
    list(APPEND folders ${more})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Called once every folder has been read.
function(tessalon_keep_own_units)
  _tessalon_read_folders(${CMAKE_SOURCE_DIR} read)
  foreach(file IN LISTS TESSALON_OWN_UNIT_SOURCES)
    get_filename_component(folder ${CMAKE_SOURCE_DIR}/${file} DIRECTORY)
    # The property belongs to the folder whose list names the file, its own or one above it.
    set(scopes "")
    while(NOT folder STREQUAL CMAKE_SOURCE_DIR)
      if(folder IN_LIST read)
        list(APPEND scopes ${folder})
      endif()
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
    if(scopes)
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} DIRECTORY ${scopes}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
