# The export check fails and names the difference when the library and the
# list differ: run as check_exports.cmake is, with WORK a scratch folder. The
# list given to the check lacks a name the library exports and holds one it
# does not export.
file(STRINGS ${LIST} names)
list(GET names 0 first)
list(REMOVE_AT names 0)
list(APPEND names "orvex::not_exported()")
list(SORT names)
string(REPLACE ";" "\n" text "${names}")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/exports.txt "${text}\n")

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORVEX_HARNESS_UPDATE
  ${CMAKE_COMMAND} -DNM=${NM} -DLIBRARY=${LIBRARY} -DLIST=${WORK}/exports.txt
  -P ${CMAKE_CURRENT_LIST_DIR}/check_exports.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
foreach(expected "\n+ ${first}\n" "\n- orvex::not_exported()\n" "ORVEX_HARNESS_UPDATE=1 ctest")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check's output lacks \"${expected}\":\n${out}")
  endif()
endforeach()
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed with a list that differs from the exports:\n${out}")
endif()
message(STATUS "the check fails and names both differences")
