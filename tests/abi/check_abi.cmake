# The library's ABI against the stored baseline, with libabigail: run as
#   cmake -DABIDW=<abidw> -DABIDIFF=<abidiff> -DLIBRARY=<liborvex_test.so>
#         -DVERSION=<project version> -DBASELINE_DIR=<dir> -DBAZEL_BUILD=<BUILD.bazel>
#         -DWORK=<scratch dir> [-DCURRENT_ABI=<file>] -P check_abi.cmake
#
# The baseline is the ABI of one version, BASELINE_DIR/liborvex_test-X.Y.Z.abi
# (abidw's XML). The check fails when the library differs from it more than
# the version says (CONTRIBUTING.md, "Exports, versions and the ABI"):
# - anything removed or changed (a function, a variable, the layout of a type
#   they use, such as the state the inline path of a check reads) needs a new
#   major version, and with it the soname liborvex_test.so.<major>;
# - additions alone need a new minor version;
# - no difference: any version from the baseline's on.
# With ORVEX_HARNESS_UPDATE=1 the baseline is written anew for this version,
# but only when the check passes: a change the version does not allow is
# refused, not recorded.

set(update OFF)
if("$ENV{ORVEX_HARNESS_UPDATE}" STREQUAL "1")
  set(update ON)
endif()
set(update_command "ORVEX_HARNESS_UPDATE=1 ctest --test-dir <build dir> -R '^abi\\.check$'")

# Fails with TEXT printed as it is (FATAL_ERROR would reflow it).
macro(check_failed text)
  message("${text}")
  message(FATAL_ERROR "ABI check failed")
endmacro()

function(parse_version text prefix)
  if(NOT text MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "not a version: '${text}'")
  endif()
  set(${prefix}_major ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${prefix}_minor ${CMAKE_MATCH_2} PARENT_SCOPE)
  set(${prefix}_patch ${CMAKE_MATCH_3} PARENT_SCOPE)
endfunction()

# The version of the build; BUILD.bazel compiles the same sources and states
# it too.
parse_version("${VERSION}" current)
file(STRINGS ${BAZEL_BUILD} bazel_version REGEX "^_VERSION = ")
if(NOT bazel_version MATCHES "^_VERSION = [(]\"([0-9]+)\", \"([0-9]+)\", \"([0-9]+)\"[)]")
  message(FATAL_ERROR "${BAZEL_BUILD} states no _VERSION = (\"X\", \"Y\", \"Z\")")
endif()
if(NOT "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}" STREQUAL VERSION)
  check_failed("${BAZEL_BUILD} says version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}, CMakeLists.txt's project() ${VERSION}: change both together")
endif()

# The baseline and its version.
file(GLOB baseline ${BASELINE_DIR}/liborvex_test-*.abi)
list(LENGTH baseline count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${BASELINE_DIR} must hold one baseline liborvex_test-X.Y.Z.abi, it holds ${count}")
endif()
get_filename_component(baseline_name ${baseline} NAME)
if(NOT baseline_name MATCHES "^liborvex_test-([0-9]+\\.[0-9]+\\.[0-9]+)\\.abi$")
  message(FATAL_ERROR "${baseline}: a baseline is named liborvex_test-X.Y.Z.abi")
endif()
set(baseline_version ${CMAKE_MATCH_1})
parse_version("${baseline_version}" baseline)

# The library's ABI (write_abi.cmake); CURRENT_ABI is that file already
# written.
include(${CMAKE_CURRENT_LIST_DIR}/write_abi.cmake)
file(MAKE_DIRECTORY ${WORK})
set(current_abi ${WORK}/liborvex_test-${VERSION}.abi)
if(CURRENT_ABI)
  configure_file(${CURRENT_ABI} ${current_abi} COPYONLY)
else()
  write_abi(${LIBRARY} ${current_abi})
endif()

# The soname goes with the major version.
file(STRINGS ${current_abi} corpus LIMIT_COUNT 1 REGEX "soname=")
if(NOT corpus MATCHES "soname='([^']*)'")
  message(FATAL_ERROR "${current_abi} names no soname")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "liborvex_test.so.${current_major}")
  check_failed("the library's soname is ${CMAKE_MATCH_1}, version ${VERSION} needs liborvex_test.so.${current_major}")
endif()

# What changed. The instantiations of the standard library's templates that
# the library exports are left out (abi.supp), as tests/symbols leaves them.
execute_process(COMMAND ${ABIDIFF} --no-show-locs --suppressions ${CMAKE_CURRENT_LIST_DIR}/abi.supp
  ${baseline} ${current_abi}
  RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE report)
math(EXPR tool_error "${rc} & 3")
if(tool_error OR rc GREATER_EQUAL 16)
  message(FATAL_ERROR "abidiff failed (${rc}):\n${report}")
endif()

# Removed or changed functions, variables and symbols make an incompatible
# change: abidiff calls some of them only possibly incompatible (a changed
# layout among them), this check takes them all as incompatible.
set(needed none)
if(NOT rc EQUAL 0)
  set(needed minor)
  string(REGEX MATCHALL "summary: [0-9]+ Removed[^,\n]*(, [0-9]+ Changed)?" counts "${report}")
  foreach(line IN LISTS counts)
    if(line MATCHES "summary: ([0-9]+) Removed[^,\n]*(, ([0-9]+) Changed)?")
      if(CMAKE_MATCH_1 GREATER 0 OR (CMAKE_MATCH_3 AND CMAKE_MATCH_3 GREATER 0))
        set(needed major)
      endif()
    endif()
  endforeach()
  # What abidiff itself calls incompatible, and a new soname or architecture.
  math(EXPR incompatible "${rc} & 8")
  if(incompatible OR report MATCHES "ELF SONAME changed|architecture changed")
    set(needed major)
  endif()
endif()

set(allowed ON)
if(needed STREQUAL "major")
  if(NOT current_major GREATER baseline_major)
    set(allowed OFF)
    math(EXPR next "${baseline_major} + 1")
    set(verdict "The change is incompatible: a program built against ${baseline_version} may break when it runs
with this library. Undo it, or raise the major version to ${next}.0.0 (the soname becomes liborvex_test.so.${next}).")
  endif()
elseif(needed STREQUAL "minor")
  if(NOT (current_major GREATER baseline_major
          OR (current_major EQUAL baseline_major AND current_minor GREATER baseline_minor)))
    set(allowed OFF)
    math(EXPR next "${baseline_minor} + 1")
    set(verdict "The change adds to the ABI: a program built against this library may need what ${baseline_version}
lacks. Raise the minor version to ${baseline_major}.${next}.0.")
  endif()
else()
  if(current_major LESS baseline_major
     OR (current_major EQUAL baseline_major AND current_minor LESS baseline_minor)
     OR (current_major EQUAL baseline_major AND current_minor EQUAL baseline_minor AND current_patch LESS baseline_patch))
    set(allowed OFF)
    set(verdict "The version ${VERSION} is older than the baseline's, ${baseline_version}.")
  endif()
endif()

if(NOT allowed)
  # Printed as it is; FATAL_ERROR would reflow it.
  message("The ABI of ${LIBRARY} (version ${VERSION})\ndiffers from the baseline ${baseline}:\n\n${report}
${verdict}
The version is set in CMakeLists.txt's project() and in BUILD.bazel's _VERSION; with it changed,
write the baseline anew and review it:
  ${update_command}
  git status tests/abi/   # the new baseline replaces the old one
See CONTRIBUTING.md, \"Exports, versions and the ABI\".")
  if(update)
    message(FATAL_ERROR "baseline not written: the version does not allow the change")
  endif()
  message(FATAL_ERROR "ABI change without the version change it needs")
endif()

if(update)
  file(REMOVE ${baseline})
  file(COPY ${current_abi} DESTINATION ${BASELINE_DIR})
  message(STATUS "wrote ${BASELINE_DIR}/liborvex_test-${VERSION}.abi (${needed} change against ${baseline_version})")
  return()
endif()
if(needed STREQUAL "none")
  message(STATUS "ABI as in the baseline of ${baseline_version}")
else()
  message(STATUS "${needed} change against the baseline of ${baseline_version}, allowed by version ${VERSION}; "
    "write the baseline anew for ${VERSION}: ${update_command}\n${report}")
endif()
