# The shared libraries an installed Pictor loads from its Data folder: the FFmpeg and SDL2
# libraries it links, found here at configure time so that the build tree's Data/ and Setup's
# payload carry exactly the files the program was linked against, under their sonames.
#
# tessalon_find_data_libraries() sets, in payload order (avcodec, postproc, avfilter, avformat,
# avutil, SDL2, swresample, swscale):
#   TESSALON_DATA_LIBRARIES       the sonames, ',' between (cache, read by the payload list)
#   TESSALON_DATA_LIBRARY_FILES   the real files behind them (cache, internal)
# tessalon_copy_data_libraries(<target> <folder>) copies those files into <folder> under their
# sonames at build time.

# The soname recorded in a shared library.
function(_tessalon_soname file out)
  execute_process(COMMAND ${CMAKE_READELF} -d ${file} OUTPUT_VARIABLE dynamic
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT dynamic MATCHES "Library soname: \\[([^]]+)\\]")
    message(FATAL_ERROR "Can not read the soname of ${file}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The sonames a shared library needs.
function(_tessalon_needed file out)
  execute_process(COMMAND ${CMAKE_READELF} -d ${file} OUTPUT_VARIABLE dynamic ERROR_QUIET)
  string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" lines "${dynamic}")
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" name "${line}")
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(tessalon_find_data_libraries)
  if(NOT CMAKE_READELF)
    message(FATAL_ERROR "readelf is needed to name the Data libraries")
  endif()
  find_package(PkgConfig REQUIRED)
  # The same modules the media layer links.
  pkg_check_modules(TESSALON_DATA_FFMPEG REQUIRED libavformat libavcodec libavutil libswscale
                    libavfilter libswresample)
  find_package(SDL2 REQUIRED)

  # The link-time file of each linked library, by its short name.
  foreach(path IN LISTS TESSALON_DATA_FFMPEG_LINK_LIBRARIES)
    get_filename_component(base ${path} NAME)
    if(base MATCHES "^lib(avcodec|avfilter|avformat|avutil|swresample|swscale)\\.so")
      set(linked_${CMAKE_MATCH_1} ${path})
    endif()
  endforeach()
  get_target_property(sdl2 SDL2::SDL2 IMPORTED_LOCATION)
  if(NOT sdl2)
    get_target_property(sdl2 SDL2::SDL2 IMPORTED_LOCATION_NONE)
  endif()
  set(linked_SDL2 ${sdl2})

  # libpostproc is not linked by the program; libavfilter loads it. Take the one it names,
  # from libavfilter's own folder.
  if(NOT linked_avfilter)
    message(FATAL_ERROR "libavfilter was not found among the linked libraries")
  endif()
  get_filename_component(avfilter_real ${linked_avfilter} REALPATH)
  get_filename_component(avfilter_dir ${avfilter_real} DIRECTORY)
  _tessalon_needed(${avfilter_real} avfilter_needs)
  foreach(name IN LISTS avfilter_needs)
    if(name MATCHES "^libpostproc\\.so")
      set(linked_postproc ${avfilter_dir}/${name})
    endif()
  endforeach()

  set(sonames)
  set(files)
  foreach(short IN ITEMS avcodec postproc avfilter avformat avutil SDL2 swresample swscale)
    if(NOT linked_${short} OR NOT EXISTS ${linked_${short}})
      message(FATAL_ERROR "Can not find the linked ${short} library")
    endif()
    get_filename_component(real ${linked_${short}} REALPATH)
    _tessalon_soname(${real} soname)
    list(APPEND sonames ${soname})
    list(APPEND files ${real})
  endforeach()

  string(REPLACE ";" "," joined "${sonames}")
  set(TESSALON_DATA_LIBRARIES "${joined}" CACHE STRING
      "The shared libraries the program loads from its Data folder, in payload order, comma between (found at configure time)"
      FORCE)
  set(TESSALON_DATA_LIBRARY_FILES "${files}" CACHE INTERNAL
      "The real files of TESSALON_DATA_LIBRARIES, same order")
endfunction()

# Copies the Data libraries into <folder> under their sonames; <target> builds them.
function(tessalon_copy_data_libraries target folder)
  string(REPLACE "," ";" sonames "${TESSALON_DATA_LIBRARIES}")
  set(outputs)
  foreach(soname file IN ZIP_LISTS sonames TESSALON_DATA_LIBRARY_FILES)
    add_custom_command(
      OUTPUT ${folder}/${soname}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${folder}/${soname}
      DEPENDS ${file}
      COMMENT "Copying ${soname} into Data"
      VERBATIM)
    list(APPEND outputs ${folder}/${soname})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
