# The ABI check on doctored copies of the baseline, each in a folder of its
# own under WORK: run with check_abi.cmake's arguments. Each case says how the
# copy differs from the library and what the check must answer.

file(GLOB baseline ${BASELINE_DIR}/liborvex_test-*.abi)
file(READ ${baseline} baseline_text)
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "not a version: ${VERSION}")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(patch ${CMAKE_MATCH_3})
math(EXPR previous_major "${major} - 1")
math(EXPR previous_minor "${minor} - 1")
math(EXPR next_major "${major} + 1")
math(EXPR next_minor "${minor} + 1")

# The layout of the state the inline path of a passing check reads: the
# baseline's quiet_pass_state lacks its first member, as if this library had
# added it.
string(REGEX MATCH "<class-decl name='quiet_pass_state'[^\n]*\n *<data-member [^\n]*\n *<var-decl [^\n]*\n *</data-member>\n"
  member "${baseline_text}")
if(member STREQUAL "")
  message(FATAL_ERROR "the baseline no longer has the quiet_pass_state this case doctors")
endif()
string(REGEX MATCH "^[^\n]*\n" class_line "${member}")
string(REPLACE "${member}" "${class_line}" layout "${baseline_text}")
# The same with the soname of the major version before.
string(REPLACE "soname='liborvex_test.so.${major}'" "soname='liborvex_test.so.${previous_major}'"
  layout_previous_soname "${layout}")
# A variable this library exports and the baseline lacks: an addition.
string(REGEX REPLACE "\n *<var-decl name='t_quiet_passes'[^\n]*" "" addition "${baseline_text}")
string(REGEX REPLACE "\n *<elf-symbol name='_ZN5orvex9unit_test9ut_detail14t_quiet_passesE'[^\n]*" ""
  addition "${addition}")
if(addition STREQUAL baseline_text)
  message(FATAL_ERROR "the baseline no longer has t_quiet_passes, which the addition case removes")
endif()

# The library's ABI, written once for every case.
include(${CMAKE_CURRENT_LIST_DIR}/write_abi.cmake)
file(MAKE_DIRECTORY ${WORK})
write_abi(${LIBRARY} ${WORK}/current.abi)

# case(NAME BASELINE_VERSION TEXT OUTCOME [EXPECTED TEXT...] [UPDATE] [BAZEL version])
#   OUTCOME pass or fail; each EXPECTED text must be in the output.
function(case name baseline_version text outcome)
  cmake_parse_arguments(PARSE_ARGV 4 arg "UPDATE" "BAZEL" "EXPECTED")
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/baseline)
  set(file ${dir}/baseline/liborvex_test-${baseline_version}.abi)
  file(WRITE ${file} "${text}")
  set(bazel ${BAZEL_BUILD})
  if(arg_BAZEL)
    set(bazel ${dir}/BUILD.bazel)
    string(REPLACE "." "\", \"" quoted "${arg_BAZEL}")
    file(WRITE ${bazel} "_VERSION = (\"${quoted}\")\n")
  endif()
  set(env --unset=ORVEX_HARNESS_UPDATE)
  if(arg_UPDATE)
    set(env ORVEX_HARNESS_UPDATE=1)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env}
    ${CMAKE_COMMAND} -DABIDW=${ABIDW} -DABIDIFF=${ABIDIFF} -DLIBRARY=${LIBRARY} -DVERSION=${VERSION}
    -DCURRENT_ABI=${WORK}/current.abi
    -DBAZEL_BUILD=${bazel} -DBASELINE_DIR=${dir}/baseline -DWORK=${dir}/work
    -P ${CMAKE_CURRENT_LIST_DIR}/check_abi.cmake
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(outcome STREQUAL "pass" AND NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: the check failed, it should pass:\n${out}")
  elseif(outcome STREQUAL "fail" AND rc EQUAL 0)
    message(SEND_ERROR "${name}: the check passed, it should fail:\n${out}")
  endif()
  foreach(expected IN LISTS arg_EXPECTED)
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: the output lacks \"${expected}\":\n${out}")
    endif()
  endforeach()
  file(GLOB left ${dir}/baseline/*.abi)
  if(arg_UPDATE AND outcome STREQUAL "pass")
    if(NOT left STREQUAL "${dir}/baseline/liborvex_test-${VERSION}.abi")
      message(SEND_ERROR "${name}: the update left ${left}, not the baseline of ${VERSION} alone")
    endif()
  elseif(NOT left STREQUAL file)
    message(SEND_ERROR "${name}: the baseline was replaced by ${left}")
  else()
    file(READ ${file} kept)
    if(NOT kept STREQUAL text)
      message(SEND_ERROR "${name}: the baseline was changed")
    endif()
  endif()
  message(STATUS "${name}: ${outcome}, as it should")
endfunction()

set(version_hint "CMakeLists.txt's project() and in BUILD.bazel's _VERSION")
case(unchanged ${VERSION} "${baseline_text}" pass)
case(layout_same_version ${VERSION} "${layout}" fail
  EXPECTED "s_quiet_pass" "1 data member insertion" "The change is incompatible"
           "raise the major version to ${next_major}.0.0" "liborvex_test.so.${next_major}" "${version_hint}"
           "ORVEX_HARNESS_UPDATE=1 ctest")
if(minor GREATER 0)
  case(layout_minor_bump ${major}.${previous_minor}.${patch} "${layout}" fail
    EXPECTED "The change is incompatible")
  case(addition_minor_bump ${major}.${previous_minor}.${patch} "${addition}" pass
    EXPECTED "minor change against the baseline")
endif()
case(layout_major_bump ${previous_major}.${minor}.${patch} "${layout_previous_soname}" pass
  EXPECTED "major change against the baseline of ${previous_major}.${minor}.${patch}")
case(addition_same_version ${VERSION} "${addition}" fail
  EXPECTED "t_quiet_passes" "The change adds to the ABI" "Raise the minor version to ${major}.${next_minor}.0")
case(newer_baseline ${next_major}.0.0 "${baseline_text}" fail EXPECTED "older than the baseline's")
case(bazel_out_of_step ${VERSION} "${baseline_text}" fail BAZEL ${next_major}.0.0
  EXPECTED "BUILD.bazel says version ${next_major}.0.0" "change both together")
# Writing the baseline anew: refused for a change the version does not
# allow, done for one it allows (the old baseline goes).
case(update_refused ${VERSION} "${layout}" fail UPDATE EXPECTED "baseline not written")
case(update_written ${previous_major}.${minor}.${patch} "${layout_previous_soname}" pass UPDATE
  EXPECTED "wrote ")
