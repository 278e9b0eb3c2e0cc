# The installed JUnit converter (JUNIT, the script; XSL, the stylesheet) on
# logs of real runs (RUN_PROGRAM, CRASH_PROGRAM) and on hand-written logs
# (HERE/logs). Every output must parse (xmllint) and equal its expected file;
# outputs of real runs have their times and library line numbers replaced by
# <TIME> and <LINE>. Some results are also read back through XPath.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

prepare_junit_conversion()

# run_program(<stem> <exit code regex> <program> <args...>): stdout into
# WORK/<stem>.out, stderr into WORK/<stem>.err.
function(run_program stem code program)
  execute_process(COMMAND "${program}" ${ARGN}
    WORKING_DIRECTORY "${WORK}"
    OUTPUT_FILE "${WORK}/${stem}.out" ERROR_FILE "${WORK}/${stem}.err"
    RESULT_VARIABLE rc)
  if(NOT rc MATCHES "^(${code})$")
    message(FATAL_ERROR "${stem}: exit code ${rc}, expected ${code}")
  endif()
endfunction()

# convert(<var> <what> <status> <stderr regex> <args...>): runs the converter,
# checks its exit status and standard error, and that what it wrote parses.
function(convert var what status err_regex)
  run(c "${JUNIT}" ${ARGN} WORKING_DIRECTORY "${WORK}")
  expect_equal("${what}: exit status of orvex-junit (stderr: ${c_ERR})" "${c_RC}" "${status}")
  expect_match("${what}: stderr of orvex-junit" "${c_ERR}" "${err_regex}")
  if(status STREQUAL "0")
    parses("${what}" "${c_OUT}")
  endif()
  set(${var} "${c_OUT}" PARENT_SCOPE)
endfunction()

function(parses what xml)
  string(MAKE_C_IDENTIFIER "${what}" id)
  file(WRITE "${WORK}/${id}.xml" "${xml}")
  run(lint "${XMLLINT}" --noout "${WORK}/${id}.xml")
  if(NOT lint_RC STREQUAL "0")
    message(FATAL_ERROR "${what}: the JUnit output does not parse:\n${lint_ERR}\n${xml}")
  endif()
endfunction()

# xpath(<var> <xml> <expression>): the value of the expression on the text.
function(xpath var xml expression)
  string(SHA1 id "${xml}")
  set(file "${WORK}/xpath-${id}.xml")
  file(WRITE "${file}" "${xml}")
  run_ok(x "${XMLLINT}" --xpath "${expression}" "${file}")
  string(REGEX REPLACE "\n$" "" value "${x_OUT}")
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

function(expect_xpath what xml expression expected)
  xpath(value "${xml}" "${expression}")
  expect_equal("${what}: ${expression}" "${value}" "${expected}")
endfunction()

function(normalize var xml)
  string(REGEX REPLACE " time=\"[0-9]+\\.[0-9]+\"" " time=\"<TIME>\"" xml "${xml}")
  string(REGEX REPLACE "(libs/test/src/[a-z_]+\\.cpp)\\([0-9]+\\)" "\\1(<LINE>)" xml "${xml}")
  set(${var} "${xml}" PARENT_SCOPE)
endfunction()

# --- Real runs -------------------------------------------------------------

# Every kind of unit, with test unit events in the log and the detailed XML
# report on the standard error.
run_program(run 201 "${RUN_PROGRAM}" --output_format=XML --log_level=test_suite --report_level=detailed)
convert(run "run" 0 "^$" run.out)
normalize(run_n "${run}")
expect_file("run" "${run_n}" "${HERE}/expected/run.xml")
# What a JUnit reader sees: the counts add up, the texts read back unescaped.
expect_xpath("run" "${run}" "count(//testsuite)" "3")
expect_xpath("run" "${run}" "sum(//testsuite/@tests) = /testsuites/@tests" "true")
expect_xpath("run" "${run}" "string(//testcase[@name='checks_fail']/failure[2]/@message)"
  "junit_run.cpp(23): markup <a href=\"x\">&amp;</a> and 'quotes'")
expect_xpath("run" "${run}" "string(//testcase[@name='prints']/system-out)"
  "printed by the test: 1 > 0\na message\n")

# The stylesheet alone, as xsltproc runs it, on a log that is nothing else.
run_ok(plain "${XSLTPROC}" "${XSL}" "${WORK}/run.out")
expect_equal("xsltproc on the log" "${plain_OUT}" "${run}")

# With the report, the case that met its expected failure count is no
# failure; its log stays.
convert(with_report "run with report" 0 "^$" run.out run.err)
expect_xpath("run with report" "${with_report}" "count(//testcase[@name='expected_to_fail']/failure)" "0")
expect_xpath("run with report" "${with_report}"
  "contains(//testcase[@name='expected_to_fail']/system-out, 'check 1 == 2 failed')" "true")
expect_xpath("run with report" "${with_report}"
  "concat(/testsuites/@tests, ' ', /testsuites/@failures, ' ', /testsuites/@errors, ' ', /testsuites/@skipped)"
  "10 3 1 2")
expect_xpath("run with report" "${with_report}" "count(//failure)" "4")

# A report that is no report is left out, with a warning.
convert(bad_report "bad report" 0 "no complete TestResult element" run.out "${HERE}/logs/no_log.log")
expect_equal("bad report" "${bad_report}" "${run}")

# The XML report is not a log: the stylesheet says so and fails.
run(report_only "${XSLTPROC}" "${XSL}" "${WORK}/run.err")
if(report_only_RC STREQUAL "0")
  message(FATAL_ERROR "xsltproc converted a report:\n${report_only_OUT}")
endif()
expect_match("xsltproc on a report" "${report_only_ERR}" "not an Orvex.Test XML log")

# At the default log level only the failures are logged, outside any test
# case: they are all kept, in one testcase.
run_program(errors_only 201 "${RUN_PROGRAM}" --log_format=XML)
convert(errors_only "errors only" 0 "^$" errors_only.out)
normalize(errors_only "${errors_only}")
expect_file("errors only" "${errors_only}" "${HERE}/expected/run_errors_only.xml")

# A program that dies: the log is cut after the last flush, the case that
# was running gets an error.
run_program(crash "[^0-9].*|134" "${CRASH_PROGRAM}" --log_format=XML --log_level=all --catch_system_errors=no)
convert(crash "crash" 0 "the log in crash.out is cut short" crash.out)
normalize(crash "${crash}")
expect_file("crash" "${crash}" "${HERE}/expected/crash.xml")

# The log from the standard input.
execute_process(COMMAND "${JUNIT}" INPUT_FILE "${WORK}/run.out"
  OUTPUT_VARIABLE stdin_out RESULT_VARIABLE stdin_rc)
expect_equal("log on stdin: exit status" "${stdin_rc}" "0")
expect_equal("log on stdin" "${stdin_out}" "${run}")

# --- Hand-written logs ------------------------------------------------------

# Times in seconds, text around the log, build information, escaped names,
# an exception without explanation and one without checkpoint, an empty
# suite.
convert(times "times" 0 "^$" "${HERE}/logs/times.log")
expect_file("times" "${times}" "${HERE}/expected/times.xml")

# Logs cut short inside a tag, and between two units.
foreach(stem cut_tag cut_between)
  convert(out "${stem}" 0 "is cut short" "${HERE}/logs/${stem}.log")
  expect_file("${stem}" "${out}" "${HERE}/expected/${stem}.xml")
endforeach()

# Cut inside an entity: the piece of it is dropped.
convert(cut_entity "cut_entity" 0 "is cut short" "${HERE}/logs/cut_entity.log")
expect_xpath("cut_entity" "${cut_entity}" "string(//failure/@message)" "a.cpp(3): a ")
expect_xpath("cut_entity" "${cut_entity}" "count(//testcase[@name='c']/error)" "1")

# Control characters, which XML cannot hold, are dropped.
string(ASCII 7 bell)
string(ASCII 27 escape)
file(WRITE "${WORK}/control.log"
  "<TestLog><TestSuite name=\"s\"><TestCase name=\"c\"><Error file=\"a.cpp\" line=\"1\">bell${bell} escape${escape}[0m</Error><TestingTime>3</TestingTime></TestCase></TestSuite></TestLog>")
convert(control "control" 0 "^$" control.log)
expect_xpath("control" "${control}" "string(//failure/@message)" "a.cpp(1): bell escape[0m")

# A test that printed markup inside the log breaks it: a clear failure.
file(WRITE "${WORK}/markup.log"
  "<TestLog><TestSuite name=\"s\"><TestCase name=\"c\">fish & chips<TestingTime>3</TestingTime></TestCase></TestSuite></TestLog>")
convert(markup "markup" 1 "cannot convert the log in markup.log" markup.log)

# No log at all, and usage errors.
convert(none "no log" 1 "no TestLog element in .*no_log.log" "${HERE}/logs/no_log.log")
expect_equal("no log: stdout" "${none}" "")
convert(missing "missing file" 1 "cannot read" "${WORK}/does-not-exist")
convert(usage "three arguments" 2 "^usage: orvex-junit" a b c)
