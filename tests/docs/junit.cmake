# Runs PROGRAM with the XML log and the detailed XML report, converts both
# with the JUnit converter JUNIT, checks that the result parses (xmllint) and
# compares it, times replaced by <TIME>, with EXPECTED. With
# ORVEX_HARNESS_UPDATE=1 the result is written to EXPECTED instead.
include(${CMAKE_CURRENT_LIST_DIR}/../install/common.cmake)

set(update "$ENV{ORVEX_HARNESS_UPDATE}")
prepare_junit_conversion()

execute_process(COMMAND "${PROGRAM}" --output_format=XML --log_level=test_suite --report_level=detailed
  WORKING_DIRECTORY "${WORK}" OUTPUT_FILE "${WORK}/log.xml" ERROR_FILE "${WORK}/report.xml"
  RESULT_VARIABLE rc)
expect_equal("exit code of the sample" "${rc}" "201")

run(junit "${JUNIT}" log.xml report.xml WORKING_DIRECTORY "${WORK}")
expect_equal("exit status of orvex-junit (stderr: ${junit_ERR})" "${junit_RC}" "0")
expect_equal("stderr of orvex-junit" "${junit_ERR}" "")
file(WRITE "${WORK}/junit.xml" "${junit_OUT}")
run(lint "${XMLLINT}" --noout "${WORK}/junit.xml")
expect_equal("xmllint of the JUnit output (${lint_ERR})" "${lint_RC}" "0")

string(REGEX REPLACE " time=\"[0-9]+\\.[0-9]+\"" " time=\"<TIME>\"" junit "${junit_OUT}")
if(update STREQUAL "1")
  file(WRITE "${EXPECTED}" "${junit}")
  message("updated ${EXPECTED}: review it line by line")
else()
  expect_file("JUnit output" "${junit}" "${EXPECTED}")
endif()
