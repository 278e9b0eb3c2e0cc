# Installs the build BUILD_DIR into WORK/prefix, builds the guide's CMake
# project (SOURCES: its CMakeLists.txt and the program) against it, and runs
# the project's ctest and the executable it builds without CTest.
include(${CMAKE_CURRENT_LIST_DIR}/../install/common.cmake)
clear_orvex_environment()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src")
file(COPY ${SOURCES} DESTINATION "${WORK}/src")

set(PREFIX "${WORK}/prefix")
set(config "")
if(CONFIG)
  set(config --config "${CONFIG}")
endif()
run_ok(inst "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" ${config})

set(build "${WORK}/build")
run_ok(cfg "${CMAKE_COMMAND}" -S "${WORK}/src" -B "${build}" -G "${GENERATOR}"
  "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_PREFIX_PATH=${PREFIX}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run_ok(bld "${CMAKE_COMMAND}" --build "${build}")

# ctest runs the program with its arguments and environment.
run(test "${CMAKE_CTEST_COMMAND}" -V WORKING_DIRECTORY "${build}")
expect_equal("ctest of the guide's project (output:\n${test_OUT})" "${test_RC}" "0")
expect_match("ctest" "${test_OUT}" "Entering test case \"pop\"")
expect_match("ctest" "${test_OUT}" "Test case \"top\" passed with:")
expect_match("ctest" "${test_OUT}" "100% tests passed, 0 tests failed out of 1")

run(by_hand "${build}/first_by_hand" WORKING_DIRECTORY "${WORK}")
expect_equal("first_by_hand: exit code" "${by_hand_RC}" "0")
expect_equal("first_by_hand: stdout" "${by_hand_OUT}" "Running 3 test cases...\n")
expect_equal("first_by_hand: stderr" "${by_hand_ERR}" "\n*** No errors detected\n")
