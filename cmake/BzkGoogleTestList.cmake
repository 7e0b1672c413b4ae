# Run after a test program's link: keeps the list of its cases (--gtest_list_tests) for CTest.
execute_process(COMMAND "${BZK_GTEST_PROGRAM}" --gtest_list_tests ${BZK_GTEST_FILTER}
  TIMEOUT ${BZK_GTEST_TIMEOUT} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${BZK_GTEST_LIST}")
  message(FATAL_ERROR "${BZK_GTEST_PROGRAM} could not list its tests (${result}):\n${output}${errors}")
endif()
file(WRITE "${BZK_GTEST_LIST}" "${output}")
