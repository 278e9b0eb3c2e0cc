# orvex_add_test(NAME <name> SOURCES <files...>
#                [ARGS <arguments...>] [LIBRARIES <libraries...>])
#
# Builds the test program <name> from SOURCES, linked with Orvex::test (which
# supplies main) and LIBRARIES, and registers it with add_test under the same
# name: ctest runs it with ARGS (library parameters such as --log_level=all,
# then anything the program reads itself) and counts a non-zero exit code (201
# for failed checks, 200 for an uncaught failure) as a failed test. Further
# test properties can be set with set_tests_properties(<name> ...), for
# example ENVIRONMENT ORVEX_TEST_REPORT_LEVEL=detailed.
#
# Comes with find_package(OrvexTest) and with add_subdirectory of the
# library's source tree. The calling project needs enable_testing() (or
# include(CTest)) for the test to be registered.
include_guard(GLOBAL)

# One CTest test per test case: orvex_discover_tests.
include("${CMAKE_CURRENT_LIST_DIR}/OrvexTestDiscoverTests.cmake")

function(orvex_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "SOURCES;ARGS;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orvex_add_test: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_NAME OR NOT arg_SOURCES)
    message(FATAL_ERROR "orvex_add_test: NAME and SOURCES are required")
  endif()
  if(NOT TARGET Orvex::test)
    message(FATAL_ERROR "orvex_add_test: the target Orvex::test is not defined; "
                        "call find_package(OrvexTest) or add_subdirectory the library first")
  endif()

  add_executable(${arg_NAME} ${arg_SOURCES})
  target_link_libraries(${arg_NAME} PRIVATE Orvex::test ${arg_LIBRARIES})
  add_test(NAME ${arg_NAME} COMMAND ${arg_NAME} ${arg_ARGS})
endfunction()
