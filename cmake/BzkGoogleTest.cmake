# CTest entries for a GoogleTest program: its cases are listed after each link, and CTest registers
# them when it starts, one entry per case, or one per suite when BZK_TEST_GROUPS is set in its
# environment (a process then runs a whole suite, which spares the start-up of hundreds of them), or
# a few shards of each program, their cases dealt round-robin, when it is set to "shards".
#
# bzk_gtest_tests(<target> [TEST_FILTER <filter>] [EACH_CASE] [BY_SUITE] [DISCOVERY_TIMEOUT <seconds>]
#                 [PROPERTIES <name> <value>...])
# EACH_CASE keeps one process per case in both modes; BY_SUITE keeps one per suite when shards are
# asked (for a program whose suites leave state behind for the next one). A suite's entry is stopped after
# BZK_TEST_GROUP_TIMEOUT seconds plus BZK_TEST_CASE_TIMEOUT for each of its cases.
set(BZK_TEST_GROUP_TIMEOUT 120 CACHE STRING "Seconds a suite run in one process gets before its cases'")
set(BZK_TEST_CASE_TIMEOUT 15 CACHE STRING "Seconds a suite run in one process gets for each case")
set(BZK_TEST_SHARD_CASES 25 CACHE STRING "Cases to a shard when a program's cases are run in shards")

function(bzk_gtest_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EACH_CASE;BY_SUITE" "TEST_FILTER;DISCOVERY_TIMEOUT" "PROPERTIES")
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 30)
  endif()
  get_property(count DIRECTORY PROPERTY BZK_GTEST_COUNT)
  math(EXPR count "${count} + 0")
  math(EXPR next "${count} + 1")
  set_property(DIRECTORY PROPERTY BZK_GTEST_COUNT ${next})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}-${count}")
  set(filter)
  if(arg_TEST_FILTER)
    set(filter "--gtest_filter=${arg_TEST_FILTER}")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${base}.list"
    COMMAND "${CMAKE_COMMAND}" -D "BZK_GTEST_PROGRAM=$<TARGET_FILE:${target}>" -D "BZK_GTEST_LIST=${base}.list"
      -D "BZK_GTEST_FILTER=${filter}" -D "BZK_GTEST_TIMEOUT=${arg_DISCOVERY_TIMEOUT}"
      -P "${CMAKE_SOURCE_DIR}/cmake/BzkGoogleTestList.cmake"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    VERBATIM)
  set(properties)
  foreach(item IN LISTS arg_PROPERTIES)
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  file(GENERATE OUTPUT "${base}-include.cmake" CONTENT
"set(BZK_GTEST_TARGET [==[${target}]==])
set(BZK_GTEST_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(BZK_GTEST_LIST [==[${base}.list]==])
set(BZK_GTEST_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(BZK_GTEST_RESULTS [==[${CMAKE_BINARY_DIR}/test-results]==])
set(BZK_GTEST_EACH_CASE ${arg_EACH_CASE})
set(BZK_GTEST_BY_SUITE ${arg_BY_SUITE})
set(BZK_GTEST_FILTER [==[${arg_TEST_FILTER}]==])
set(BZK_GTEST_GROUP_TIMEOUT ${BZK_TEST_GROUP_TIMEOUT})
set(BZK_GTEST_CASE_TIMEOUT ${BZK_TEST_CASE_TIMEOUT})
set(BZK_GTEST_SHARD_CASES ${BZK_TEST_SHARD_CASES})
set(BZK_GTEST_PROPERTIES${properties})
include([==[${CMAKE_SOURCE_DIR}/cmake/BzkGoogleTestAdd.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}-include.cmake")
endfunction()

# One entry, <target>:<screens>, running the filter's cases offscreen in one process under the
# screens of tests/common/screens/<screens, its spaces as dashes>.json.
function(bzk_screens_entry target screens filter labels)
  string(REPLACE " " "-" file "${screens}")
  set(name "${target}:${screens}")
  string(MAKE_C_IDENTIFIER "${name}" result)
  add_test(NAME "${name}" COMMAND ${target} "--gtest_filter=${filter}"
    "--gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${result}.xml"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties("${name}" PROPERTIES LABELS "${labels}" TIMEOUT 600 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/common/screens/${file}.json")
endfunction()

# bzk_screen_tests(<target> FILTER <filter> LABELS <labels>...)
# One entry per laptop screen running the filter's cases under that screen; the program's other
# entries leave those cases out.
function(bzk_screen_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILTER" "LABELS")
  foreach(screen 1366x768 1280x720)
    bzk_screens_entry(${target} "laptop ${screen}" "${arg_FILTER}" "${arg_LABELS}")
  endforeach()
endfunction()

# bzk_two_screen_tests(<target> FILTER <filter> LABELS <labels>...)
# The filter's cases run offscreen under two screens, the second left of and above the first and
# of another size, once with window frames and once without; the program's other entries leave
# those cases out.
function(bzk_two_screen_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILTER" "LABELS")
  foreach(screens two-screens two-screens-frameless)
    bzk_screens_entry(${target} "${screens}" "${arg_FILTER}" "${arg_LABELS}")
  endforeach()
endfunction()
