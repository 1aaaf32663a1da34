# Read by CTest when it starts (see tessalon_add_test): lists the cases of one test program and
# registers them in groups, one process per group, so a case does not pay a program start of
# its own. A group holds the cases of one suite, at most `per_process` of them; each group
# writes a JUnit report of its cases into `results`, and CTest still runs the groups side by side.
# Clips the tests make with the ffmpeg tool are kept in `clip_cache` for every later process.

function(tessalon_add_case_groups exe program per_process workdir results clip_cache)
  execute_process(COMMAND "${exe}" --gtest_list_tests
                  WORKING_DIRECTORY "${workdir}"
                  OUTPUT_VARIABLE listing
                  RESULT_VARIABLE listed
                  TIMEOUT 120)
  if(NOT listed EQUAL 0)
    # A program that can not list its cases still gets an entry, one CTest can never run, so
    # the run fails with the program's name.
    add_test("${program}_cases_not_listed" "${exe}.could-not-list-its-cases")
    return()
  endif()

  # "  Name  # GetParam() = ..." : the comment may hold any character, so it goes first.
  string(REGEX REPLACE "#[^\n]*" "" listing "${listing}")
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")

  set(suite "")
  set(cases "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.[ ]*$")
      set(next "${CMAKE_MATCH_1}")
      _tessalon_add_suite("${suite}" "${cases}")
      set(suite "${next}")
      set(cases "")
    elseif(line MATCHES "^  +([^ ]+)")
      list(APPEND cases "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  _tessalon_add_suite("${suite}" "${cases}")
endfunction()

# Uses exe, program, per_process, workdir, results and clip_cache of the caller.
macro(_tessalon_add_suite suite_name suite_cases)
  set(_cases "${suite_cases}")
  list(LENGTH _cases _count)
  if(NOT "${suite_name}" STREQUAL "" AND _count GREATER 0)
    math(EXPR _groups "(${_count} + ${per_process} - 1) / ${per_process}")
    set(_group 0)
    while(_group LESS _groups)
      math(EXPR _first "${_group} * ${per_process}")
      list(SUBLIST _cases ${_first} ${per_process} _members)
      math(EXPR _group "${_group} + 1")
      if(_groups EQUAL 1)
        set(_name "${suite_name}")
        set(_filter "${suite_name}.*")
      else()
        set(_name "${suite_name}#${_group}")
        list(TRANSFORM _members PREPEND "${suite_name}.")
        list(JOIN _members ":" _filter)
      endif()
      list(LENGTH _members _size)
      string(REGEX REPLACE "[^A-Za-z0-9_.-]" "_" _report "${program}.${_name}")
      add_test("${_name}" "${exe}" "--gtest_filter=${_filter}"
               "--gtest_output=xml:${results}/${_report}.xml")
      # Each case had ten minutes of its own; a group keeps that for its slowest few.
      set(_timeout 1800)
      if(_size LESS 3)
        math(EXPR _timeout "600 * ${_size}")
      endif()
      set_tests_properties("${_name}" PROPERTIES
                           WORKING_DIRECTORY "${workdir}"
                           ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TESSALON_CLIP_CACHE=${clip_cache}"
                           TIMEOUT ${_timeout}
                           LABELS "${program}")
    endwhile()
  endif()
endmacro()
