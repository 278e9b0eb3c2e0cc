# Builds single.cpp with one compiler command, as a user would, then runs the
# program twice: passing, and with test_main returning 1.
#   cmake -DCOMPILER=<c++> -DSTD=<c++17|c++20> -DFLAGS=<list> -DINCLUDE_DIR=<dir>
#         -DLIBRARY_DIR=<dir> -DSOURCE=<file> -DWORK_DIR=<dir> -P single_command.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(program "${WORK_DIR}/program")

execute_process(
  COMMAND "${COMPILER}" -std=${STD} ${FLAGS} "-I${INCLUDE_DIR}" "${SOURCE}" "-L${LIBRARY_DIR}" -lorvex_test
          "-Wl,-rpath,${LIBRARY_DIR}" -o "${program}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "the compile-and-link command failed (${rc}):\n${out}${err}")
endif()

# The program's parameters come from its arguments only.
include("${CMAKE_CURRENT_LIST_DIR}/../../harness/clean_environment.cmake")

function(expect_run args exit_code stdout_text stderr_text)
  execute_process(COMMAND "${program}" ${args}
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL "${exit_code}" OR NOT out STREQUAL "${stdout_text}" OR NOT err STREQUAL "${stderr_text}")
    message(FATAL_ERROR "program ${args}: exit ${rc} (expected ${exit_code})\n"
                        "stdout:\n${out}\nexpected stdout:\n${stdout_text}\n"
                        "stderr:\n${err}\nexpected stderr:\n${stderr_text}")
  endif()
endfunction()

set(case_name "test_main_caller( argc, argv )")
expect_run("--report_level=detailed" 0 "Running 1 test case...\n"
  "\nTest suite \"Test Program\" passed with:\n  5 assertions out of 5 passed\n  1 test case out of 1 passed\n\n  Test case \"${case_name}\" passed with:\n    5 assertions out of 5 passed\n\n")
expect_run("--report_level=confirm;--log_level=nothing;fail" 201 "Running 1 test case...\n"
  "\n*** 1 failure detected in test suite \"Test Program\"\n")
