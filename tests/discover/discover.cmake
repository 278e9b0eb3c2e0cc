# A consumer project with orvex_discover_tests, as CTest sees it: the exact
# test names, commands and properties (ctest --show-only=json-v1), ctest -N,
# and a parallel ctest run in which each test runs exactly its case and the
# one failing case fails exactly its test.
#   cmake -DMODE=find_package|subdirectory -DHERE=<this folder> -DWORK=<folder>
#         -DPREFIX=<install prefix> -DORVEX_SOURCE_DIR=<source tree>
#         -DGENERATOR=<generator> -DCXX=<compiler> -DCXX_FLAGS=<flags> -P discover.cmake
include(${HERE}/../install/common.cmake)
clear_orvex_environment()
file(REMOVE_RECURSE "${WORK}")
set(build "${WORK}/build")

set(configure_args -S "${HERE}/consumer" -B "${build}" -G "${GENERATOR}" "-DORVEX_MODE=${MODE}"
  "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_BUILD_TYPE=Debug)
if(MODE STREQUAL "find_package")
  list(APPEND configure_args "-DCMAKE_PREFIX_PATH=${PREFIX}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
else()
  list(APPEND configure_args "-DORVEX_SOURCE_DIR=${ORVEX_SOURCE_DIR}")
endif()
run_ok(cfg "${CMAKE_COMMAND}" ${configure_args})
run_ok(bld "${CMAKE_COMMAND}" --build "${build}" --parallel 4)

# ---- what CTest holds: every test, field by field, against the table.
run_ok(json "${CMAKE_CTEST_COMMAND}" --show-only=json-v1 WORKING_DIRECTORY "${build}")
set(ctest_json "${json_OUT}")
file(READ "${HERE}/expected_tests.json" expected_json)
string(JSON expected_count LENGTH "${expected_json}")
string(JSON test_count LENGTH "${ctest_json}" tests)
# The two cases of small.cpp come on top, discovered when ctest started,
# and the seven of chain.cpp.
math(EXPR all_count "${expected_count} + 2 + 7")
expect_equal("${MODE}: number of CTest tests" "${test_count}" "${all_count}")

# The index of the CTest test called name, or fails.
function(find_test var name)
  math(EXPR last "${test_count} - 1")
  foreach(i RANGE ${last})
    string(JSON n GET "${ctest_json}" tests ${i} name)
    if(n STREQUAL name)
      set(${var} ${i} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${MODE}: no CTest test is called [${name}]:\n${ctest_json}")
endfunction()

# The value of a test's property, as JSON text; empty when it has none.
function(test_property var index property)
  set(${var} "" PARENT_SCOPE)
  string(JSON n LENGTH "${ctest_json}" tests ${index} properties)
  math(EXPR last "${n} - 1")
  foreach(p RANGE ${last})
    string(JSON pname GET "${ctest_json}" tests ${index} properties ${p} name)
    if(pname STREQUAL property)
      string(JSON value GET "${ctest_json}" tests ${index} properties ${p} value)
      set(${var} "${value}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# expect_property(<index> <name> <property> <absent> <value>): the test has
# the property with that value, or none when absent is set.
function(expect_property index name property absent value)
  test_property(actual "${index}" ${property})
  if(absent)
    set(value "")
  endif()
  expect_equal("${MODE}: ${property} of [${name}]" "${actual}" "${value}")
endfunction()

math(EXPR last_expected "${expected_count} - 1")
foreach(e RANGE ${last_expected})
  string(JSON name GET "${expected_json}" ${e} name)
  string(JSON filter GET "${expected_json}" ${e} filter)
  find_test(t "${name}")

  # The command: the program, the exact filter, the exit code of a skip,
  # then EXTRA_ARGS.
  string(JSON argc LENGTH "${ctest_json}" tests ${t} command)
  expect_equal("${MODE}: arguments of [${name}]" "${argc}" "5")
  string(JSON arg GET "${ctest_json}" tests ${t} command 1)
  expect_equal("${MODE}: filter of [${name}]" "${arg}" "--run_test=${filter}")
  string(JSON arg GET "${ctest_json}" tests ${t} command 2)
  expect_equal("${MODE}: skip argument of [${name}]" "${arg}" "--skipped_exit_code=77")
  string(JSON arg GET "${ctest_json}" tests ${t} command 3)
  expect_equal("${MODE}: first extra argument of [${name}]" "${arg}" "--report_level=short")
  string(JSON arg GET "${ctest_json}" tests ${t} command 4)
  expect_equal("${MODE}: second extra argument of [${name}]" "${arg}" "extra [argument] with $dollar")
  test_property(actual "${t}" SKIP_RETURN_CODE)
  expect_equal("${MODE}: SKIP_RETURN_CODE of [${name}]" "${actual}" "77")

  # Labels: the case's and its suites'; by default those of "hostile suite".
  string(JSON labels ERROR_VARIABLE no_labels GET "${expected_json}" ${e} labels)
  if(no_labels)
    set(labels "[\"slow\"]")
  endif()
  test_property(actual "${t}" LABELS)
  if(actual STREQUAL "")
    set(actual "[]")
  endif()
  string(JSON same EQUAL "${actual}" "${labels}")
  if(NOT same)
    message(FATAL_ERROR "${MODE}: labels of [${name}]: expected ${labels}, got ${actual}")
  endif()

  # TIMEOUT and DISABLED: set as the table says, or not at all.
  string(JSON timeout ERROR_VARIABLE no_timeout GET "${expected_json}" ${e} timeout)
  expect_property("${t}" "${name}" TIMEOUT "${no_timeout}" "${timeout}")
  string(JSON disabled ERROR_VARIABLE no_disabled GET "${expected_json}" ${e} disabled)
  expect_property("${t}" "${name}" DISABLED "${no_disabled}" "ON")

  # PROPERTIES come through.
  test_property(actual "${t}" ENVIRONMENT)
  expect_equal("${MODE}: ENVIRONMENT of [${name}]" "${actual}" "[ \"FROM_PROPERTIES=yes\" ]")
endforeach()
find_test(t "pre/first")
find_test(t "pre/group/second")
test_property(actual "${t}" LABELS)
expect_equal("${MODE}: LABELS of pre/group/second" "${actual}" "[ \"quick\" ]")

# ---- ctest -N lists each test by its exact name, a disabled one marked.
run_ok(list "${CMAKE_CTEST_COMMAND}" -N WORKING_DIRECTORY "${build}")
foreach(e RANGE ${last_expected})
  string(JSON name GET "${expected_json}" ${e} name)
  string(JSON disabled ERROR_VARIABLE no_disabled GET "${expected_json}" ${e} disabled)
  if(NOT no_disabled)
    string(APPEND name " (Disabled)")
  endif()
  string(FIND "${list_OUT}" ": ${name}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${MODE}: ctest -N does not list [${name}]:\n${list_OUT}")
  endif()
endforeach()
expect_match("${MODE}: ctest -N" "${list_OUT}" "\nTotal Tests: ${all_count}\n")

# ---- a parallel run: each enabled case ran once, the failing one failed.
file(REMOVE "${build}/ran.txt")
run(all "${CMAKE_CTEST_COMMAND}" -j4 -E "^chain/" WORKING_DIRECTORY "${build}")
if(all_RC STREQUAL "0")
  message(FATAL_ERROR "${MODE}: ctest passed although p: fails fails:\n${all_OUT}")
endif()
string(FIND "${all_OUT}" "The following tests FAILED:\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${MODE}: no list of failed tests:\n${all_OUT}")
endif()
string(SUBSTRING "${all_OUT}" ${at} -1 failed)
expect_match("${MODE}: failed tests" "${failed}"
  "^The following tests FAILED:\n[\t ]*[0-9]+ - p: fails \\(Failed\\)\n$")
expect_match("${MODE}: the disabled test" "${all_OUT}" "p: hostile suite/disabled one [.]+[*]+Not Run \\(Disabled\\)")
expect_match("${MODE}: ctest summary" "${all_OUT}" "95% tests passed, 1 tests failed out of 20")

file(READ "${build}/ran.txt" ran)
set(ran "\n${ran}")
set(ran_count 0)
foreach(e RANGE ${last_expected})
  string(JSON name GET "${expected_json}" ${e} name)
  string(JSON disabled ERROR_VARIABLE no_disabled GET "${expected_json}" ${e} disabled)
  string(REGEX REPLACE "^p: (hostile suite/)?" "" case "${name}")
  string(FIND "${ran}" "\n${case}\n" first)
  string(FIND "${ran}" "\n${case}\n" last REVERSE)
  if(no_disabled)
    if(first EQUAL -1 OR NOT first EQUAL last)
      message(FATAL_ERROR "${MODE}: [${case}] did not run exactly once:${ran}")
    endif()
    math(EXPR ran_count "${ran_count} + 1")
  elseif(NOT first EQUAL -1)
    message(FATAL_ERROR "${MODE}: the disabled [${case}] ran:${ran}")
  endif()
endforeach()
string(REGEX MATCHALL "\n" lines "${ran}")
list(LENGTH lines line_count)
math(EXPR line_count "${line_count} - 1")
expect_equal("${MODE}: cases that ran" "${line_count}" "${ran_count}")

# ---- dependencies: CTest knows them and orders them, a dependent whose
# dependency failed is skipped (not failed), and so is a case that skips
# itself; only the failing case fails.
foreach(pair "chain/dependent:[ \"chain/base\" ]" "chain/after/inner:[ \"chain/base\" ]"
             "chain/on_suite:[ \"chain/after/inner\" ]" "chain/needs_good:[ \"chain/good\" ]"
             "chain/base:" "chain/good:" "chain/skips_itself:")
  string(FIND "${pair}" ":" colon)
  string(SUBSTRING "${pair}" 0 ${colon} name)
  math(EXPR colon "${colon} + 1")
  string(SUBSTRING "${pair}" ${colon} -1 depends)
  find_test(t "${name}")
  test_property(actual "${t}" DEPENDS)
  expect_equal("${MODE}: DEPENDS of [${name}]" "${actual}" "${depends}")
endforeach()
run(chain "${CMAKE_CTEST_COMMAND}" -j4 -R "^chain/" WORKING_DIRECTORY "${build}")
if(chain_RC STREQUAL "0")
  message(FATAL_ERROR "${MODE}: ctest passed although chain/base fails:\n${chain_OUT}")
endif()
foreach(name dependent after/inner on_suite skips_itself)
  expect_match("${MODE}: chain/${name}" "${chain_OUT}" "chain/${name} [.]+[*]+Skipped")
endforeach()
foreach(name good needs_good)
  expect_match("${MODE}: chain/${name}" "${chain_OUT}" "chain/${name} [.]+ +Passed")
endforeach()
string(FIND "${chain_OUT}" "The following tests FAILED:\n" at)
string(SUBSTRING "${chain_OUT}" ${at} -1 failed)
expect_match("${MODE}: failed chain tests" "${failed}"
  "^The following tests FAILED:\n[\t ]*[0-9]+ - chain/base \\(Failed\\)\n")
expect_match("${MODE}: chain summary" "${chain_OUT}" "86% tests passed, 1 tests failed out of 7")
