# Runs clang-tidy on SOURCE and fails when a diagnostic comes from the
# expansion of a macro (a note "expanded from macro"): the user's own code
# may draw warnings, the library's macros may not.
#
# readability-function-cognitive-complexity is left out: it counts the
# control flow a macro expands to (the try and catch of the exception
# checks, the loop of a section) into the test case's body, and clang-tidy
# before 15 has no way to leave macros out of the count.
if(NOT CLANG_TIDY)
  message("clang-tidy not found: the macros are not checked under clang-tidy")
  return()
endif()
execute_process(
  COMMAND ${CLANG_TIDY}
    "-checks=-*,bugprone-*,cppcoreguidelines-*,modernize-*,readability-*,-readability-function-cognitive-complexity"
    ${SOURCE} -- -std=c++${STD} -I${INCLUDE_DIR}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-tidy failed (${result}):\n${output}\n${errors}")
endif()
if(output MATCHES "expanded from macro")
  message(FATAL_ERROR "clang-tidy warns inside a macro's expansion:\n${output}")
endif()
message("clang-tidy: no warning from a macro's expansion")
