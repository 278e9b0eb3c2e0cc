# Builds the consumer test programs programs/pass.cpp and programs/fail.cpp
# one way (MODE find_package, pkg_config, subdirectory or fetchcontent) and
# runs them: exit codes 0 and 201 and their exact output, and, for the CMake
# projects, what their own ctest makes of the two tests that orvex_add_test
# registered.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
clear_orvex_environment()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(programs "${HERE}/programs")

# The programs' own locations read as bare file names, whatever path the
# compiler was given; times of test cases are left out.
function(normalize var text)
  string(REPLACE "${programs}/" "" text "${text}")
  string(REGEX REPLACE "; testing time: [0-9]+(ms|mks)" "" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# check_program(<name> <executable> <exit code> <expected stem> [args...])
function(check_program name exe code stem)
  run(p "${exe}" ${ARGN} WORKING_DIRECTORY "${WORK}")
  expect_equal("${MODE}: exit code of ${name}" "${p_RC}" "${code}")
  normalize(out "${p_OUT}")
  normalize(err "${p_ERR}")
  expect_file("${MODE}: stdout of ${name}" "${out}" "${HERE}/expected/${stem}.out")
  expect_file("${MODE}: stderr of ${name}" "${err}" "${HERE}/expected/${stem}.err")
endfunction()

# The executable <name> somewhere below the build tree <dir>.
function(find_executable var dir name)
  file(GLOB_RECURSE found LIST_DIRECTORIES false "${dir}/${name}")
  list(LENGTH found n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${MODE}: expected one ${name} below ${dir}, found [${found}]")
  endif()
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "pkg_config")
  if(NOT PKG_CONFIG)
    message(FATAL_ERROR "pkg-config is not installed")
  endif()
  file(GLOB_RECURSE pc_files "${PREFIX}/*/orvex-test.pc")
  list(LENGTH pc_files n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one orvex-test.pc below ${PREFIX}, found [${pc_files}]")
  endif()
  get_filename_component(pc_dir "${pc_files}" DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} "${pc_dir}")

  run_ok(v "${PKG_CONFIG}" --modversion orvex-test)
  expect_equal("pkg-config --modversion" "${v_OUT}" "${VERSION}\n")
  run_ok(flags "${PKG_CONFIG}" --cflags --libs orvex-test)
  # The headers come as system headers: the program's warnings stop at them.
  expect_match("pkg-config --cflags --libs" "${flags_OUT}" "^-isystem ${PREFIX}/.* -L${PREFIX}/.* -lorvex_test")
  run_ok(libdir "${PKG_CONFIG}" --variable=libdir orvex-test)
  string(STRIP "${libdir_OUT}" libdir)
  separate_arguments(flags UNIX_COMMAND "${flags_OUT}")
  separate_arguments(extra UNIX_COMMAND "${CXX_FLAGS}")

  # The plain command line a user types, with the strict warnings every
  # public header must pass.
  foreach(program pass fail)
    run_ok(cc "${CXX}" -std=c++17 -Wall -Wextra -pedantic -Werror ${extra}
      ${program}.cpp ${flags} "-Wl,-rpath,${libdir}" -o "${WORK}/${program}"
      WORKING_DIRECTORY "${programs}")
  endforeach()
  check_program(pass "${WORK}/pass" 0 pass)
  check_program(fail "${WORK}/fail" 201 fail)
  return()
endif()

# A CMake project: configure, build, then its ctest.
set(build "${WORK}/build")
set(configure_args -S "${HERE}/${MODE}" -B "${build}" -G "${GENERATOR}"
  "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_BUILD_TYPE=Debug)
if(MODE STREQUAL "find_package")
  list(APPEND configure_args "-DCMAKE_PREFIX_PATH=${PREFIX}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
elseif(MODE STREQUAL "subdirectory")
  list(APPEND configure_args "-DORVEX_SOURCE_DIR=${ORVEX_SOURCE_DIR}")
elseif(MODE STREQUAL "fetchcontent")
  # No download: the repository named is never reached.
  list(APPEND configure_args "-DORVEX_TEST_REPOSITORY=https://invalid.invalid/orvex-test.git"
    "-DFETCHCONTENT_SOURCE_DIR_ORVEXTEST=${ORVEX_SOURCE_DIR}" -DFETCHCONTENT_FULLY_DISCONNECTED=ON)
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()

run_ok(cfg "${CMAKE_COMMAND}" ${configure_args})
if(MODE STREQUAL "find_package")
  # The package found is the moved install, in its new place.
  expect_match("find_package" "${cfg_OUT}" "OrvexTest ${VERSION} from ${PREFIX}/")
endif()
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
run_ok(bld "${CMAKE_COMMAND}" --build "${build}" --config Debug --parallel ${jobs})

# Exactly the two tests of orvex_add_test: the library's own test suite
# and examples stay out of a project that adds it as a subdirectory.
run_ok(list "${CMAKE_CTEST_COMMAND}" -C Debug -N WORKING_DIRECTORY "${build}")
expect_match("${MODE}: ctest -N" "${list_OUT}" "Test +#1: consumer_pass\n +Test +#2: consumer_fail\n\nTotal Tests: 2\n")

# The passing test passes and got its ARGS: test suite entries are logged
# only at that log level.
run(ctest_pass "${CMAKE_CTEST_COMMAND}" -C Debug -R "^consumer_pass$" -V WORKING_DIRECTORY "${build}")
expect_equal("${MODE}: ctest of consumer_pass" "${ctest_pass_RC}" "0")
expect_match("${MODE}: ctest of consumer_pass" "${ctest_pass_OUT}" "Entering test case \"length\"")
expect_match("${MODE}: ctest of consumer_pass" "${ctest_pass_OUT}" "100% tests passed, 0 tests failed out of 1")

# The failing program's exit code 201 is a failed test for ctest.
run(ctest_fail "${CMAKE_CTEST_COMMAND}" -C Debug -R "^consumer_fail$" WORKING_DIRECTORY "${build}")
if(ctest_fail_RC STREQUAL "0")
  message(FATAL_ERROR "${MODE}: ctest passed consumer_fail:\n${ctest_fail_OUT}")
endif()
expect_match("${MODE}: ctest of consumer_fail" "${ctest_fail_OUT}" "consumer_fail [.]+[*][*][*]Failed")
expect_match("${MODE}: ctest of consumer_fail" "${ctest_fail_OUT}" "0% tests passed, 1 tests failed out of 1")

find_executable(by_hand "${build}" by_hand)
find_executable(consumer_pass "${build}" consumer_pass)
find_executable(consumer_fail "${build}" consumer_fail)
check_program(by_hand "${by_hand}" 0 pass)
check_program(consumer_pass "${consumer_pass}" 0 pass_suites --log_level=test_suite)
check_program(consumer_fail "${consumer_fail}" 201 fail)

# The JUnit file the library writes, beside the console output.
execute_process(COMMAND "${consumer_fail}" --junit_file=fail.xml
  WORKING_DIRECTORY "${WORK}" OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
expect_equal("${MODE}: exit code of consumer_fail with a JUnit file" "${rc}" "201")
file(READ "${WORK}/fail.xml" junit)
expect_match("${MODE}: the JUnit file of consumer_fail" "${junit}"
  "<testcase classname=\"consumer_fail\" name=\"test_main_caller\\( argc, argv \\)\" time=\"[0-9]+[.][0-9][0-9][0-9]\"><failure message=\"check 6 \\* 7 == 41 failed \\[42 != 41\\]\" type=\"check\">")
