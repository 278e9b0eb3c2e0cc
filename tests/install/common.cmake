# Helpers of the driver scripts (cmake -P) of the install tests.

# run(<var> <command...> [WORKING_DIRECTORY <dir>]): runs the command and
# sets <var>_RC, <var>_OUT and <var>_ERR.
function(run var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WORKING_DIRECTORY" "")
  set(wd "")
  if(arg_WORKING_DIRECTORY)
    set(wd WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}")
  endif()
  execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS} ${wd}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${var}_RC "${rc}" PARENT_SCOPE)
  set(${var}_OUT "${out}" PARENT_SCOPE)
  set(${var}_ERR "${err}" PARENT_SCOPE)
endfunction()

# run_ok(<var> <command...>): as run, and fails unless the exit code is 0.
function(run_ok var)
  run(r ${ARGN})
  if(NOT r_RC STREQUAL "0")
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "failed (${r_RC}): ${cmd}\n--- stdout:\n${r_OUT}\n--- stderr:\n${r_ERR}")
  endif()
  set(${var}_OUT "${r_OUT}" PARENT_SCOPE)
  set(${var}_ERR "${r_ERR}" PARENT_SCOPE)
endfunction()

# expect_equal(<what> <actual> <expected>)
function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: expected [${expected}], got [${actual}]")
  endif()
endfunction()

# expect_match(<what> <text> <regex>)
function(expect_match what text regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no match for [${regex}] in:\n${text}")
  endif()
endfunction()

# expect_file(<what> <actual text> <expected file>): the text must equal the
# file byte for byte; a mismatch prints a unified diff.
function(expect_file what actual expected_file)
  file(READ "${expected_file}" expected)
  if(actual STREQUAL expected)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${what}" id)
  set(actual_file "${WORK}/${id}.actual")
  file(WRITE "${actual_file}" "${actual}")
  execute_process(COMMAND diff -u "${expected_file}" "${actual_file}" OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "${what}: output differs from ${expected_file}\n${diff}")
endfunction()

# Drops every ORVEX_* variable of the environment, and GITHUB_ACTIONS, which
# turns annotations on, so that the programs run with their defaults
# whatever the calling shell has set.
function(clear_orvex_environment)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E environment OUTPUT_VARIABLE environment)
  string(REGEX MATCHALL "(^|\n)ORVEX_[A-Za-z0-9_]*=" names "${environment}")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "[\n=]" "" name "${name}")
    unset(ENV{${name}})
  endforeach()
  unset(ENV{GITHUB_ACTIONS})
endfunction()
