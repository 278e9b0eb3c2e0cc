# Runs the commands of README.md in the order given, in a scratch directory
# laid out like the top of the repository.
#
#   cmake -DROOT=<repository> -DLIBRARY=<built liborvex_test.so> -DWORK=<dir>
#         -DEXPECTED_OUT=<file> -DEXPECTED_ERR=<file> -P check_readme.cmake
#
# The README's ```sh blocks hold its commands, one a line; its ```cpp block
# is the program it calls first.cpp; the plain ``` block after it is the
# line a failing check prints. The first command builds the library; instead
# of building it again, the test checks that the command configures, builds
# and tests one build directory, and puts the already built library where
# that command leaves it. The second command, the whole test suite, is the
# one running this test: its script must exist and be executable. Every
# other command runs as written, with sh, in the scratch directory, and must
# succeed; the last one's output is compared with the expected files
# (testing times left out). Then the program is changed as the README says,
# and its run must print the README's failure line and exit with 201.
# list(SUBLIST) needs 3.12.
cmake_minimum_required(VERSION 3.12)

foreach(var ROOT LIBRARY WORK EXPECTED_OUT EXPECTED_ERR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_readme.cmake needs -D${var}=...")
  endif()
endforeach()

file(READ "${ROOT}/README.md" readme)

# The fenced blocks, in order: block_<i>_lang and block_<i>_text.
set(blocks 0)
set(rest "${readme}")
while(rest MATCHES "(^|\n)```([a-z]*)\n")
  set(lang "${CMAKE_MATCH_2}")
  string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
  string(LENGTH "${CMAKE_MATCH_0}" open_len)
  math(EXPR body_at "${at} + ${open_len}")
  string(SUBSTRING "${rest}" ${body_at} -1 rest)
  string(FIND "${rest}" "\n```" close)
  if(close EQUAL -1)
    message(FATAL_ERROR "README.md: a fenced block is not closed")
  endif()
  math(EXPR body_len "${close} + 1")
  string(SUBSTRING "${rest}" 0 ${body_len} body)
  math(EXPR after "${close} + 4")
  string(SUBSTRING "${rest}" ${after} -1 rest)
  set(block_${blocks}_lang "${lang}")
  set(block_${blocks}_text "${body}")
  math(EXPR blocks "${blocks} + 1")
endwhile()

set(commands "")
set(program "")
set(failure_line "")
set(i 0)
while(i LESS blocks)
  if(block_${i}_lang STREQUAL "sh")
    string(REGEX REPLACE "\n$" "" text "${block_${i}_text}")
    string(REPLACE ";" "\\;" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    list(APPEND commands ${lines})
  elseif(block_${i}_lang STREQUAL "cpp" AND program STREQUAL "")
    set(program "${block_${i}_text}")
  elseif(block_${i}_lang STREQUAL "" AND NOT program STREQUAL "" AND failure_line STREQUAL "")
    set(failure_line "${block_${i}_text}")
  endif()
  math(EXPR i "${i} + 1")
endwhile()

list(LENGTH commands count)
if(count LESS 3 OR program STREQUAL "" OR failure_line STREQUAL "")
  message(FATAL_ERROR "README.md: expected at least three commands, a C++ program and a failure line; "
                      "found ${count} commands:\n${commands}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${ROOT}/include" DESTINATION "${WORK}")
file(WRITE "${WORK}/first.cpp" "${program}")

# The first command: configure, build and test the same directory.
list(GET commands 0 build_command)
if(NOT build_command MATCHES "^cmake -S \\. -B ([^ ]+) .*&& cmake --build ([^ ]+) .*&& ctest --test-dir ([^ ]+)$")
  message(FATAL_ERROR "README.md: the first command does not configure, build and test a build directory:\n"
                      "${build_command}")
endif()
set(build_dir "${CMAKE_MATCH_1}")
if(NOT CMAKE_MATCH_2 STREQUAL build_dir OR NOT CMAKE_MATCH_3 STREQUAL build_dir)
  message(FATAL_ERROR "README.md: the first command configures ${build_dir} but builds ${CMAKE_MATCH_2} "
                      "and tests ${CMAKE_MATCH_3}")
endif()
# The library with its version links, where the first command puts it.
get_filename_component(library_dir "${LIBRARY}" DIRECTORY)
file(GLOB library_files "${library_dir}/liborvex_test.so*")
file(MAKE_DIRECTORY "${WORK}/${build_dir}")
file(COPY ${library_files} DESTINATION "${WORK}/${build_dir}")

# The second command: the test suite.
list(GET commands 1 suite_command)
if(NOT suite_command STREQUAL "scripts/run-tests")
  message(FATAL_ERROR "README.md: the second command is not scripts/run-tests: ${suite_command}")
endif()
if(NOT EXISTS "${ROOT}/scripts/run-tests")
  message(FATAL_ERROR "README.md names scripts/run-tests, which does not exist")
endif()
execute_process(COMMAND test -x "${ROOT}/scripts/run-tests" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scripts/run-tests is not executable")
endif()

# The program's parameters come from its arguments only.
include("${CMAKE_CURRENT_LIST_DIR}/../harness/clean_environment.cmake")

# Runs one command with sh in the scratch directory; sets out, err and rc.
macro(run_command command)
  execute_process(COMMAND sh -c "${command}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
endmacro()

list(SUBLIST commands 2 -1 own_commands)
foreach(command IN LISTS own_commands)
  run_command("${command}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "README.md command failed (${rc}): ${command}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endforeach()

file(READ "${EXPECTED_OUT}" expected_out)
file(READ "${EXPECTED_ERR}" expected_err)
string(REGEX REPLACE "; testing time: [0-9]+(ms|mks)" "" out "${out}")
if(NOT out STREQUAL expected_out OR NOT err STREQUAL expected_err)
  message(FATAL_ERROR "the last command of README.md printed\nstdout:\n${out}\nstderr:\n${err}\n"
                      "expected stdout:\n${expected_out}\nexpected stderr:\n${expected_err}")
endif()

# The library's folder is recorded as an absolute path: the program starts
# from any directory.
file(MAKE_DIRECTORY "${WORK}/elsewhere")
execute_process(COMMAND "${WORK}/first" WORKING_DIRECTORY "${WORK}/elsewhere"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the README's program does not start from another directory (${rc}):\n${out}\n${err}")
endif()

# The failure the README shows, from the change it names.
string(REPLACE "ORVEX_CHECK_EQUAL(add(1, 2), 3)" "ORVEX_CHECK_EQUAL(add(1, 2), 4)" failing "${program}")
if(failing STREQUAL program)
  message(FATAL_ERROR "README.md: the program has no check ORVEX_CHECK_EQUAL(add(1, 2), 3) to change")
endif()
file(WRITE "${WORK}/first.cpp" "${failing}")
list(LENGTH commands count)
math(EXPR last "${count} - 1")
foreach(index RANGE 2 ${last})
  list(GET commands ${index} command)
  run_command("${command}")
endforeach()
string(FIND "${out}" "${failure_line}" at)
if(NOT rc EQUAL 201 OR at EQUAL -1)
  message(FATAL_ERROR "the changed program exited with ${rc} (the README says 201) and printed\n${out}\n"
                      "which should hold the README's line\n${failure_line}")
endif()
message("${count} commands of README.md checked")
