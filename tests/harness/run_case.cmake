# Runs one program case registered by orvex_program_case().
#
#   cmake -DOPC_CASE=<case file> -DOPC_PROGRAM=<executable> -P run_case.cmake
#
# The case file sets OPC_NAME, OPC_EXIT, OPC_TIMEOUT, OPC_STDOUT_FILE,
# OPC_STDERR_FILE, OPC_STDERR_MODE (FILE, EMPTY or IGNORE), OPC_WORKDIR,
# OPC_NO_UPDATE and
# the counted values OPC_ARGS_<i>, OPC_ENV_<i>, OPC_STDOUT_REGEX_<i>,
# OPC_STDERR_REGEX_<i> with their OPC_<kind>_COUNT.
#
# With ORVEX_HARNESS_UPDATE=1 in the environment the normalised output is
# written to the expected files instead of being compared with them, except
# for cases marked NO_UPDATE.
# file(COPY_FILE) of the update switch needs 3.21, cmake_language(EVAL) 3.18.
cmake_minimum_required(VERSION 3.21)

if(NOT DEFINED OPC_CASE OR NOT DEFINED OPC_PROGRAM)
  message(FATAL_ERROR "run_case.cmake needs -DOPC_CASE=... and -DOPC_PROGRAM=...")
endif()
include("${OPC_CASE}")

set(update FALSE)
if("$ENV{ORVEX_HARNESS_UPDATE}" STREQUAL "1" AND NOT OPC_NO_UPDATE)
  set(update TRUE)
endif()

# The one place where actual output is normalised before comparison; the
# expected files hold the placeholders literally.
function(orvex_normalise var)
  set(text "${${var}}")
  # Human-readable log: "; testing time: 12ms" or "; testing time: 345mks".
  string(REGEX REPLACE "; testing time: [0-9]+(ms|mks)"
    "; testing time: <TIME>" text "${text}")
  # A case that took no measurable processor time prints no time at all; it
  # reads as if it had one, so that expected files need not guess.
  string(REGEX REPLACE "(Leaving test case \"[^\n]*\")(\n|$)"
    "\\1; testing time: <TIME>\\2" text "${text}")
  # XML log.
  string(REGEX REPLACE "<TestingTime>[0-9]+</TestingTime>"
    "<TestingTime><TIME></TestingTime>" text "${text}")
  # Locations in the library's own sources, text form "libs/x.cpp(123)".
  # The character before the path is kept, so that "mylibs/" stays as it is.
  string(REGEX REPLACE "(^|[^A-Za-z0-9_./+-])(libs/[A-Za-z0-9_./+-]+)\\([0-9]+\\)"
    "\\1\\2(<LINE>)" text "${text}")
  # The GNU form of the same, "libs/x.cpp:123:" (--location_format=gnu).
  string(REGEX REPLACE "(^|[^A-Za-z0-9_./+-])(libs/[A-Za-z0-9_./+-]+\\.[ch]pp):[0-9]+:"
    "\\1\\2:<LINE>:" text "${text}")
  # XML form: file="libs/x.cpp" line="123".
  string(REGEX REPLACE "file=\"(libs/[^\"]*)\" line=\"[0-9]+\""
    "file=\"\\1\" line=\"<LINE>\"" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# Reads a file byte for byte into var. file(READ) in text mode turns CR LF
# into LF, so the bytes go through HEX and are decoded here; a NUL byte
# cannot be held in a CMake string and is reported instead.
function(orvex_read_exact file var)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " tokens "${hex}")
  if(tokens MATCHES "(^| )00 ")
    set(${var} "" PARENT_SCOPE)
    set(${var}_HAS_NUL TRUE PARENT_SCOPE)
    return()
  endif()
  # Every remaining "hh " is a whole token as long as no decoded space is in
  # the text, so the space (20) is decoded last.
  foreach(code RANGE 1 255)
    if(NOT code EQUAL 32)
      math(EXPR h "${code}" OUTPUT_FORMAT HEXADECIMAL)
      string(REGEX REPLACE "^0x" "" h "${h}")
      string(LENGTH "${h}" hl)
      if(hl EQUAL 1)
        set(h "0${h}")
      endif()
      string(ASCII ${code} c)
      string(REPLACE "${h} " "${c}" tokens "${tokens}")
    endif()
  endforeach()
  string(REPLACE "20 " " " tokens "${tokens}")
  set(${var} "${tokens}" PARENT_SCOPE)
  set(${var}_HAS_NUL FALSE PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${OPC_WORKDIR}")
file(MAKE_DIRECTORY "${OPC_WORKDIR}/run")

# Only the case decides the ORVEX_* variables.
include("${CMAKE_CURRENT_LIST_DIR}/clean_environment.cmake")

# The case environment goes through env(1): CMake cannot set a variable to
# the empty string, and env execs the program, so a death by signal is
# reported as such.
find_program(OPC_ENV_TOOL env)
if(NOT OPC_ENV_TOOL)
  message(FATAL_ERROR "harness error: env(1) not found")
endif()
set(command "execute_process(COMMAND \"\${OPC_ENV_TOOL}\"")
set(n 0)
while(n LESS OPC_ENV_COUNT)
  string(APPEND command " \"\${OPC_ENV_${n}}\"")
  math(EXPR n "${n} + 1")
endwhile()
string(APPEND command " \"\${OPC_PROGRAM}\"")
set(n 0)
while(n LESS OPC_ARGS_COUNT)
  string(APPEND command " \"\${OPC_ARGS_${n}}\"")
  math(EXPR n "${n} + 1")
endwhile()
string(APPEND command "
  WORKING_DIRECTORY \"\${OPC_WORKDIR}/run\"
  INPUT_FILE /dev/null
  OUTPUT_FILE \"\${OPC_WORKDIR}/stdout.raw\"
  ERROR_FILE \"\${OPC_WORKDIR}/stderr.raw\"
  RESULT_VARIABLE actual_exit
  TIMEOUT \${OPC_TIMEOUT})")
cmake_language(EVAL CODE "${command}")

set(failures "")
find_program(OPC_DIFF_TOOL diff)

# Compares normalised actual output of one stream with its expectation, or
# writes it to the expected file in update mode.
function(orvex_check_stream stream expected_file mode)
  string(TOLOWER "${stream}" lower)
  set(raw "${OPC_WORKDIR}/${lower}.raw")
  set(actual_file "${OPC_WORKDIR}/${lower}.txt")
  orvex_read_exact("${raw}" actual)
  if(actual_HAS_NUL)
    message("${stream} contains a NUL byte: the harness compares text only")
    set(failures "${failures} ${stream}" PARENT_SCOPE)
    return()
  endif()
  orvex_normalise(actual)
  file(WRITE "${actual_file}" "${actual}")

  set(ok TRUE)
  set(n 0)
  while(n LESS OPC_${stream}_REGEX_COUNT)
    if(NOT actual MATCHES "${OPC_${stream}_REGEX_${n}}")
      message("${stream} does not match the regular expression: ${OPC_${stream}_REGEX_${n}}")
      set(ok FALSE)
    endif()
    math(EXPR n "${n} + 1")
  endwhile()

  if(mode STREQUAL "IGNORE")
    set(expected_file "")
  elseif(mode STREQUAL "EMPTY")
    set(expected_file "${OPC_WORKDIR}/${lower}.empty")
    file(WRITE "${expected_file}" "")
  endif()

  if(update AND mode STREQUAL "FILE")
    if(EXISTS "${expected_file}")
      execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
        "${expected_file}" "${actual_file}" RESULT_VARIABLE same)
    else()
      set(same 1)
    endif()
    if(NOT same EQUAL 0)
      get_filename_component(dir "${expected_file}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(COPY_FILE "${actual_file}" "${expected_file}")
      message("updated ${expected_file}: review it line by line")
    endif()
  elseif(NOT expected_file STREQUAL "")
    if(NOT EXISTS "${expected_file}")
      message("${stream}: expected file ${expected_file} does not exist (ORVEX_HARNESS_UPDATE=1 writes it)")
      set(ok FALSE)
    else()
      execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
        "${expected_file}" "${actual_file}" RESULT_VARIABLE same)
      if(NOT same EQUAL 0)
        if(mode STREQUAL "EMPTY")
          message("${stream} should be empty but is not:")
        else()
          message("${stream} differs from ${expected_file}:")
        endif()
        if(OPC_DIFF_TOOL)
          execute_process(COMMAND "${OPC_DIFF_TOOL}" -u
            --label "expected ${lower}" --label "actual ${lower}"
            "${expected_file}" "${actual_file}")
        else()
          file(READ "${expected_file}" e)
          message("--- expected ${lower}\n${e}\n+++ actual ${lower}\n${actual}")
        endif()
        set(ok FALSE)
      endif()
    endif()
  endif()
  if(NOT ok)
    set(failures "${failures} ${stream}" PARENT_SCOPE)
  endif()
endfunction()

set(stdout_mode IGNORE)
if(NOT OPC_STDOUT_FILE STREQUAL "")
  set(stdout_mode FILE)
endif()
orvex_check_stream(STDOUT "${OPC_STDOUT_FILE}" ${stdout_mode})
orvex_check_stream(STDERR "${OPC_STDERR_FILE}" ${OPC_STDERR_MODE})

if(NOT actual_exit STREQUAL OPC_EXIT)
  message("exit code differs: expected ${OPC_EXIT}, actual ${actual_exit}")
  string(APPEND failures " exit-code")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "case ${OPC_NAME} failed:${failures} (actual exit code ${actual_exit}; "
    "normalised output in ${OPC_WORKDIR})")
endif()
