# Runs PROGRAM with a JUnit file, checks that the file parses (xmllint) and
# compares it, times, timestamp and host name replaced by <TIME>,
# <TIMESTAMP> and <HOST>, with EXPECTED. With ORVEX_HARNESS_UPDATE=1 the
# result is written to EXPECTED instead.
include(${CMAKE_CURRENT_LIST_DIR}/../install/common.cmake)

set(update "$ENV{ORVEX_HARNESS_UPDATE}")
clear_orvex_environment()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${PROGRAM}" --junit_file=junit.xml
  WORKING_DIRECTORY "${WORK}" OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
expect_equal("exit code of the sample" "${rc}" "201")

run(lint "${XMLLINT}" --noout "${WORK}/junit.xml")
expect_equal("xmllint of the JUnit file (${lint_ERR})" "${lint_RC}" "0")

file(READ "${WORK}/junit.xml" junit)
string(REGEX REPLACE " time=\"[0-9]+\\.[0-9][0-9][0-9]\"" " time=\"<TIME>\"" junit "${junit}")
string(REGEX REPLACE " timestamp=\"[0-9T:-]+\"" " timestamp=\"<TIMESTAMP>\"" junit "${junit}")
string(REGEX REPLACE " hostname=\"[^\"]*\"" " hostname=\"<HOST>\"" junit "${junit}")
if(update STREQUAL "1")
  file(WRITE "${EXPECTED}" "${junit}")
  message("updated ${EXPECTED}: review it line by line")
else()
  expect_file("JUnit file" "${junit}" "${EXPECTED}")
endif()
