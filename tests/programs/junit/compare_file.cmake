# Compares the file ACTUAL, written by a test program, with EXPECTED byte
# for byte, and shows a diff when they differ.
if(NOT EXISTS "${ACTUAL}")
  message(FATAL_ERROR "${ACTUAL} was not written")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ACTUAL}" "${EXPECTED}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  execute_process(COMMAND diff -u "${EXPECTED}" "${ACTUAL}" OUTPUT_VARIABLE d)
  message(FATAL_ERROR "${ACTUAL} differs from ${EXPECTED}:\n${d}")
endif()
