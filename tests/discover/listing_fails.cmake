# A program whose listing fails (its tree cannot be made): the discovery run
# fails with the program's own message, and leaves no list behind that an
# earlier, good build wrote.
#   cmake -DPROGRAM=<program> -DSCRIPT=<OrvexTestDiscoverTests.cmake> -DWORK=<folder> -P listing_fails.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/settings.cmake" "set(_orvex_prefix \"\")\nset(_orvex_working_directory [[${WORK}]])\n"
  "set(_orvex_extra_args)\nset(_orvex_properties)\nset(_orvex_discovery_timeout 5)\n")
file(WRITE "${WORK}/tests.cmake" "# an earlier list\n")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DORVEX_DISCOVER_PROGRAM=${PROGRAM}"
    "-DORVEX_DISCOVER_SETTINGS=${WORK}/settings.cmake" "-DORVEX_DISCOVER_OUTPUT=${WORK}/tests.cmake" -P "${SCRIPT}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the discovery of a program that cannot list its cases passed:\n${out}${err}")
endif()
# CMake wraps the lines of a message: each part on its own.
if(NOT err MATCHES "orvex_discover_tests: listing the test cases of" OR NOT err MATCHES "failed \\(200\\)"
   OR NOT err MATCHES "\"no_such_suite/no_such_case\"")
  message(FATAL_ERROR "unexpected message of a failed discovery:\n${err}")
endif()
if(EXISTS "${WORK}/tests.cmake")
  message(FATAL_ERROR "the failed discovery left the earlier list in place")
endif()
