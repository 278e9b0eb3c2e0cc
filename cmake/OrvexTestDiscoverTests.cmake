# orvex_discover_tests(<target>
#                      [TEST_PREFIX <prefix>]
#                      [EXTRA_ARGS <arguments...>]
#                      [WORKING_DIRECTORY <dir>]
#                      [PROPERTIES <name> <value>...]
#                      [DISCOVERY_TIMEOUT <seconds>]
#                      [DISCOVERY_MODE POST_BUILD|PRE_TEST])
#
# One CTest test per test case of the test program <target>. The program is
# run once with --list_content=XML to find its test cases: after each build
# (POST_BUILD, the default) or when ctest starts and the program is newer
# than the list (PRE_TEST, for programs that cannot run at build time).
#
# Each test is called <prefix><path>, the path being the case's suite and
# case names from below the master suite joined by '/', exactly as they are.
# It runs the program with --run_test=<the exact filter of that case>, then
# EXTRA_ARGS, in WORKING_DIRECTORY (default: the current binary directory).
# It gets the case's labels and those of its suites as LABELS, the case's
# time limit plus 30 seconds as TIMEOUT, DISABLED when the case is disabled
# or in a disabled suite, and DEPENDS on the tests of what the case and its
# suites depend on, so that ctest -j runs those first. The program runs
# with --skipped_exit_code=77 and the test has SKIP_RETURN_CODE 77: a case
# skipped because a dependency failed (the process runs the dependency too,
# as a whole run does), or one that skips itself, is reported Skipped.
# PROPERTIES are set last and win.
#
# DISCOVERY_TIMEOUT (default 5) limits the listing run. The default mode can
# be set for a whole project with the variable ORVEX_DISCOVER_TESTS_MODE.
# Comes with find_package(OrvexTest) and with add_subdirectory of the
# library's source tree; single-configuration generators only.
include_guard(GLOBAL)
# The functions keep these policies wherever they run, ctest included.
cmake_policy(PUSH)
cmake_policy(VERSION 3.16)

# This file, for the discovery runs; a global property, since the function
# may be called from directories that do not see this one's variables.
set_property(GLOBAL PROPERTY ORVEX_DISCOVER_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

# The text as one CMake bracket argument, with a level of '=' that does not
# occur in it.
function(_orvex_bracket out_var text)
  set(eq "")
  string(FIND "${text}]" "]]" at)
  while(NOT at EQUAL -1)
    string(APPEND eq "=")
    string(FIND "${text}]" "]${eq}]" at)
  endwhile()
  set(${out_var} "[${eq}[${text}]${eq}]" PARENT_SCOPE)
endfunction()

# Every element of the list as a bracket argument, joined by spaces.
function(_orvex_bracket_list out_var)
  set(result "")
  foreach(item IN LISTS ARGN)
    _orvex_bracket(b "${item}")
    string(APPEND result " ${b}")
  endforeach()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

function(orvex_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
    "TEST_PREFIX;WORKING_DIRECTORY;DISCOVERY_TIMEOUT;DISCOVERY_MODE" "EXTRA_ARGS;PROPERTIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orvex_discover_tests: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "orvex_discover_tests: ${target} is not a target")
  endif()
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 5)
  endif()
  if(NOT arg_DISCOVERY_MODE)
    if(ORVEX_DISCOVER_TESTS_MODE)
      set(arg_DISCOVERY_MODE "${ORVEX_DISCOVER_TESTS_MODE}")
    else()
      set(arg_DISCOVERY_MODE POST_BUILD)
    endif()
  endif()
  if(NOT arg_DISCOVERY_MODE MATCHES "^(POST_BUILD|PRE_TEST)$")
    message(FATAL_ERROR "orvex_discover_tests: DISCOVERY_MODE is POST_BUILD or PRE_TEST, not ${arg_DISCOVERY_MODE}")
  endif()
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config)
    message(FATAL_ERROR "orvex_discover_tests: multi-configuration generators are not supported")
  endif()

  # A target may be discovered more than once, with other arguments.
  get_property(count TARGET ${target} PROPERTY ORVEX_DISCOVER_TESTS_COUNT)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(TARGET ${target} PROPERTY ORVEX_DISCOVER_TESTS_COUNT ${count})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}[${count}]")
  set(settings_file "${base}_settings.cmake")
  set(ctest_file "${base}_tests.cmake")
  set(include_file "${base}_include.cmake")

  # What the discovery run needs, kept as bracket arguments so that any text
  # comes through.
  _orvex_bracket(prefix "${arg_TEST_PREFIX}")
  _orvex_bracket(work_dir "${arg_WORKING_DIRECTORY}")
  _orvex_bracket_list(extra_args ${arg_EXTRA_ARGS})
  _orvex_bracket_list(properties ${arg_PROPERTIES})
  file(WRITE "${settings_file}"
    "set(_orvex_prefix ${prefix})\n"
    "set(_orvex_working_directory ${work_dir})\n"
    "set(_orvex_extra_args${extra_args})\n"
    "set(_orvex_properties${properties})\n"
    "set(_orvex_discovery_timeout ${arg_DISCOVERY_TIMEOUT})\n")

  get_property(script GLOBAL PROPERTY ORVEX_DISCOVER_TESTS_SCRIPT)
  _orvex_bracket(script_b "${script}")
  _orvex_bracket(settings_b "${settings_file}")
  _orvex_bracket(ctest_b "${ctest_file}")
  if(arg_DISCOVERY_MODE STREQUAL "POST_BUILD")
    add_custom_command(TARGET ${target} POST_BUILD
      BYPRODUCTS "${ctest_file}"
      COMMAND "${CMAKE_COMMAND}"
        "-DORVEX_DISCOVER_PROGRAM=$<TARGET_FILE:${target}>"
        "-DORVEX_DISCOVER_SETTINGS=${settings_file}"
        "-DORVEX_DISCOVER_OUTPUT=${ctest_file}"
        -P "${script}"
      VERBATIM)
    file(WRITE "${include_file}"
      "if(EXISTS ${ctest_b})\n"
      "  include(${ctest_b})\n"
      "else()\n"
      "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
      "endif()\n")
  else()
    string(CONCAT content
      "set(_orvex_program [==[$<TARGET_FILE:${target}>]==])\n"
      "if(NOT EXISTS \"\${_orvex_program}\")\n"
      "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
      "else()\n"
      "  if(NOT EXISTS ${ctest_b} OR \"\${_orvex_program}\" IS_NEWER_THAN ${ctest_b}\n"
      "     OR ${settings_b} IS_NEWER_THAN ${ctest_b})\n"
      "    include(${script_b})\n"
      "    _orvex_discover_tests_write(\"\${_orvex_program}\" ${settings_b} ${ctest_b})\n"
      "  endif()\n"
      "  include(${ctest_b})\n"
      "endif()\n")
    file(GENERATE OUTPUT "${include_file}" CONTENT "${content}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# ---------------------------------------------------------------------------
# The discovery run, in script mode (cmake -P, after a build) or inside ctest.

# Undoes the XML escaping of an attribute value whose semicolons travel as
# the control character 1 (see below), the ends of the entities included.
function(_orvex_xml_decode out_var text)
  string(ASCII 1 sc)
  string(ASCII 9 tab)
  string(ASCII 13 cr)
  string(REPLACE "&lt${sc}" "<" text "${text}")
  string(REPLACE "&gt${sc}" ">" text "${text}")
  string(REPLACE "&quot${sc}" "\"" text "${text}")
  string(REPLACE "&apos${sc}" "'" text "${text}")
  string(REPLACE "&#9${sc}" "${tab}" text "${text}")
  string(REPLACE "&#10${sc}" "\n" text "${text}")
  string(REPLACE "&#13${sc}" "${cr}" text "${text}")
  string(REPLACE "&amp${sc}" "&" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# The value of attribute <name> in the tag, decoded; empty when absent.
function(_orvex_xml_attribute out_var tag name)
  set(value "")
  if(tag MATCHES " ${name}=\"([^\"]*)\"")
    _orvex_xml_decode(value "${CMAKE_MATCH_1}")
  endif()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

# Appends the test of the case just read to script (a macro: it works on the
# caller's variables).
macro(_orvex_add_case_test)
  math(EXPR count "${count} + 1")
  set(labels "")
  foreach(level RANGE ${depth})
    list(APPEND labels ${labels_${level}})
  endforeach()
  list(APPEND labels ${case_labels})
  list(REMOVE_DUPLICATES labels)
  # The name: the path without its escapes.
  string(REGEX REPLACE "\\\\(.)" "\\1" name "${path}")
  set(name "${_orvex_prefix}${name}")
  set(filter "--run_test=${path}")
  foreach(var name filter labels)
    string(REPLACE "${semicolon}" ";" ${var} "${${var}}")
    string(REPLACE "${open_bracket}" "[" ${var} "${${var}}")
    string(REPLACE "${close_bracket}" "]" ${var} "${${var}}")
  endforeach()
  _orvex_bracket(name_b "${name}")
  _orvex_bracket(filter_b "${filter}")
  string(APPEND script "add_test(${name_b} ${program_b} ${filter_b} --skipped_exit_code=77${extra_args_b})\n")
  string(APPEND script "set_tests_properties(${name_b} PROPERTIES WORKING_DIRECTORY ${work_dir_b} SKIP_RETURN_CODE 77")
  if(labels)
    _orvex_bracket(labels_b "${labels}")
    string(APPEND script " LABELS ${labels_b}")
  endif()
  if(timeout)
    math(EXPR limit "${timeout} + 30")
    string(APPEND script " TIMEOUT ${limit}")
  endif()
  if(selected STREQUAL "no")
    string(APPEND script " DISABLED TRUE")
  endif()
  string(APPEND script "${properties_b})\n")

  # What it depends on, resolved to test names once every case is known.
  set(dependencies "")
  foreach(level RANGE ${depth})
    list(APPEND dependencies ${dependencies_${level}})
  endforeach()
  list(APPEND dependencies ${case_dependencies})
  list(APPEND case_paths "${path}")
  string(REPLACE ";" "${list_separator}" dependencies "${dependencies}")
  list(APPEND case_dependency_lists "${dependencies}.")
endmacro()

# Appends to script the DEPENDS of each case that depends on others: the
# tests of the cases at those paths, or below them for a suite. A test whose
# name holds ';', '[' or ']' cannot stand in a DEPENDS list and is left out
# of it (ctest then need not run it first; the case is still skipped when
# its dependency fails).
macro(_orvex_add_dependencies)
  list(LENGTH case_paths case_count)
  if(case_count GREATER 0)
    math(EXPR last_case "${case_count} - 1")
    foreach(i RANGE ${last_case})
      list(GET case_dependency_lists ${i} dependencies)
      string(REGEX REPLACE "[.]$" "" dependencies "${dependencies}")
      if(dependencies STREQUAL "")
        continue()
      endif()
      string(REPLACE "${list_separator}" ";" dependencies "${dependencies}")
      set(depends "")
      foreach(dependency IN LISTS dependencies)
        foreach(j RANGE ${last_case})
          list(GET case_paths ${j} other)
          string(FIND "${other}" "${dependency}/" below)
          if((other STREQUAL dependency OR below EQUAL 0) AND NOT other MATCHES "[${semicolon}${open_bracket}${close_bracket}]")
            string(REGEX REPLACE "\\\\(.)" "\\1" other_name "${other}")
            list(APPEND depends "${_orvex_prefix}${other_name}")
          endif()
        endforeach()
      endforeach()
      if(depends)
        list(GET case_paths ${i} dependent)
        string(REGEX REPLACE "\\\\(.)" "\\1" dependent "${dependent}")
        set(dependent "${_orvex_prefix}${dependent}")
        string(REPLACE "${semicolon}" ";" dependent "${dependent}")
        string(REPLACE "${open_bracket}" "[" dependent "${dependent}")
        string(REPLACE "${close_bracket}" "]" dependent "${dependent}")
        _orvex_bracket(dependent_b "${dependent}")
        _orvex_bracket(depends_b "${depends}")
        string(APPEND script "set_tests_properties(${dependent_b} PROPERTIES DEPENDS ${depends_b})\n")
      endif()
    endforeach()
  endif()
endmacro()

function(_orvex_discover_tests_write program settings_file ctest_file)
  include("${settings_file}")

  # The listing of every case: no selection inherited from the caller.
  foreach(variable ORVEX_TESTS_TO_RUN ORVEX_TEST_LIST_CONTENT ORVEX_TEST_SHARD TESTBRIDGE_TEST_ONLY
          TEST_TOTAL_SHARDS TEST_SHARD_INDEX TEST_SHARD_STATUS_FILE)
    unset(ENV{${variable}})
  endforeach()
  execute_process(COMMAND "${program}" --list_content=XML
    WORKING_DIRECTORY "${_orvex_working_directory}"
    TIMEOUT ${_orvex_discovery_timeout}
    RESULT_VARIABLE rc OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
  if(NOT rc STREQUAL "0")
    file(REMOVE "${ctest_file}")
    message(FATAL_ERROR "orvex_discover_tests: listing the test cases of ${program} failed (${rc}):\n"
                        "${listing}${errors}")
  endif()

  # The tags as a list. Semicolons and square brackets would split or join
  # list elements, so they travel as control characters, which the XML
  # listing never holds raw, and come back when a test is written.
  string(ASCII 1 semicolon)
  string(ASCII 2 open_bracket)
  string(ASCII 3 close_bracket)
  string(REPLACE ";" "${semicolon}" listing "${listing}")
  string(REPLACE "[" "${open_bracket}" listing "${listing}")
  string(REPLACE "]" "${close_bracket}" listing "${listing}")
  # Joins the paths a case depends on while they wait in a list of lists.
  string(ASCII 4 list_separator)
  string(REGEX MATCHALL "<[^>]*>" tags "${listing}")

  _orvex_bracket(program_b "${program}")
  _orvex_bracket_list(extra_args_b ${_orvex_extra_args})
  _orvex_bracket_list(properties_b ${_orvex_properties})
  _orvex_bracket(work_dir_b "${_orvex_working_directory}")
  set(script "")
  set(depth 0)
  set(labels_0 "")
  set(dependencies_0 "")
  set(in_case FALSE)
  set(count 0)
  set(case_paths "")
  set(case_dependency_lists "")
  foreach(tag IN LISTS tags)
    if(tag MATCHES "^<TestSuite ")
      if(NOT tag MATCHES "/>$")
        math(EXPR depth "${depth} + 1")
        set(labels_${depth} "")
        set(dependencies_${depth} "")
      endif()
    elseif(tag STREQUAL "</TestSuite>")
      math(EXPR depth "${depth} - 1")
    elseif(tag MATCHES "^<(Label|DependsOn) ")
      # A label (its name) or a dependency (its path), of the case being
      # read or of the suite around it.
      if(CMAKE_MATCH_1 STREQUAL "Label")
        set(kind labels)
        _orvex_xml_attribute(value "${tag}" name)
      else()
        set(kind dependencies)
        _orvex_xml_attribute(value "${tag}" path)
      endif()
      if(in_case)
        list(APPEND case_${kind} "${value}")
      else()
        list(APPEND ${kind}_${depth} "${value}")
      endif()
    elseif(tag MATCHES "^<TestCase ")
      _orvex_xml_attribute(path "${tag}" path)
      _orvex_xml_attribute(timeout "${tag}" timeout)
      _orvex_xml_attribute(selected "${tag}" selected)
      set(case_labels "")
      set(case_dependencies "")
      if(tag MATCHES "/>$")
        _orvex_add_case_test()
      else()
        set(in_case TRUE)
      endif()
    elseif(tag STREQUAL "</TestCase>")
      _orvex_add_case_test()
      set(in_case FALSE)
    endif()
  endforeach()
  _orvex_add_dependencies()

  file(WRITE "${ctest_file}" "# ${count} test cases of ${program}, discovered by orvex_discover_tests.\n${script}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED ORVEX_DISCOVER_PROGRAM)
  _orvex_discover_tests_write("${ORVEX_DISCOVER_PROGRAM}" "${ORVEX_DISCOVER_SETTINGS}" "${ORVEX_DISCOVER_OUTPUT}")
endif()

cmake_policy(POP)
