# A Meson project builds the consumer programs against the installed
# library through pkg-config and runs them under meson test, with the
# exit-code protocol, with 'gtest' (which names the JUnit file as
# --gtest_output=xml:FILE and reads the cases from it) and with 'tap' (the
# log in TAP). Skipped (CTest's
# SKIP_REGULAR_EXPRESSION "SKIPPED:") when meson or ninja is not installed.
#   cmake -DHERE=<this folder> -DWORK=<folder> -DPREFIX=<install prefix>
#         -DCXX=<compiler> -DCXX_FLAGS=<flags> -DMESON=<meson> -DNINJA=<ninja> -P meson.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
clear_orvex_environment()

if(NOT MESON OR NOT NINJA)
  message("SKIPPED: meson or ninja is not installed (scripts/install-deps installs Debian's meson and ninja-build)")
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/source")
file(COPY "${HERE}/meson/meson.build" "${HERE}/programs/pass.cpp" "${HERE}/programs/fail.cpp"
  DESTINATION "${WORK}/source")

file(GLOB_RECURSE pc_files "${PREFIX}/*/orvex-test.pc")
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
set(ENV{CXX} "${CXX}")
set(ENV{CXXFLAGS} "${CXX_FLAGS}")
set(ENV{LDFLAGS} "${CXX_FLAGS}")
get_filename_component(ninja_dir "${NINJA}" DIRECTORY)
set(ENV{PATH} "${ninja_dir}:$ENV{PATH}")

run_ok(setup "${MESON}" setup "${WORK}/build" "${WORK}/source")
expect_match("meson setup" "${setup_OUT}" "Run-time dependency orvex-test found: YES")
run_ok(build "${MESON}" compile -C "${WORK}/build")
run(test "${MESON}" test -C "${WORK}/build" --print-errorlogs --no-suite failing_tap)
expect_equal("meson test: exit code" "${test_RC}" "0")
foreach(line "pass +OK" "fail +EXPECTEDFAIL .*exit status 201" "pass_gtest +OK" "fail_gtest +EXPECTEDFAIL"
             "pass_tap +OK +[0-9.]+s +2 subtests passed" "Ok: +3" "Expected Fail: +2" "Fail: +0")
  expect_match("meson test" "${test_OUT}" "${line}")
endforeach()
# Meson read the library's JUnit file for the 'gtest' tests: each case is
# in Meson's own JUnit file, the failure with its message.
file(READ "${WORK}/build/meson-logs/testlog.junit.xml" junit)
foreach(text "<testcase classname=\"pass\" name=\"arithmetic\""
             "<testcase classname=\"pass/text\" name=\"length\""
             "<testcase classname=\"fail\" name=\"test_main_caller[(] argc, argv [)]\" time=\"[0-9.]+\"><failure message=\"check 6 [*] 7 == 41 failed [[]42 != 41[]]\"")
  expect_match("meson's JUnit file" "${junit}" "${text}")
endforeach()

# The failing program's point fails in Meson's reading, and the test with it.
run(tap_fail "${MESON}" test -C "${WORK}/build" --suite failing_tap -v)
if(tap_fail_RC STREQUAL "0")
  message(FATAL_ERROR "meson test passed the failing program under 'tap':\n${tap_fail_OUT}")
endif()
expect_match("meson test, tap" "${tap_fail_OUT}" "test_main_caller[(] argc, argv [)] +FAIL")
