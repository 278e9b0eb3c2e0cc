# Runs the outputs program with every output in a file and checks that the
# child's texts are in none of them, that the counts are the parent's alone
# (one failure: the death check whose statement returned), and that the
# JUnit file is well formed.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORVEX_TEST_LOG_LEVEL ${ENV_ARGS}
    ${PROGRAM} --log_level=all --log_sink=log.txt --report_level=detailed --report_sink=report.txt
    --junit_file=junit.xml
  WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 201)
  message(FATAL_ERROR "exit code ${rc}, expected 201\n${out}${err}")
endif()
foreach(name log.txt report.txt junit.xml)
  file(READ ${WORKDIR}/${name} text)
  string(APPEND all "${text}")
  if(text MATCHES "CHILD")
    message(FATAL_ERROR "the child's output is in ${name}:\n${text}")
  endif()
endforeach()
if("${out}${err}" MATCHES "CHILD")
  message(FATAL_ERROR "the child's output is on stdout or stderr:\n${out}${err}")
endif()
file(READ ${WORKDIR}/report.txt report)
if(NOT report MATCHES "3 assertions out of 4 passed\n +1 assertion out of 4 failed")
  message(FATAL_ERROR "counts are not the parent's:\n${report}")
endif()
file(READ ${WORKDIR}/log.txt log)
if(NOT log MATCHES "outputs.cpp\\(37\\): error in \"child_output_stays_out\": child_noise\\(\\) did not die: it returned; nothing on stderr")
  message(FATAL_ERROR "the failed check is not in the log:\n${log}")
endif()
if(XMLLINT)
  execute_process(COMMAND ${XMLLINT} --noout ${WORKDIR}/junit.xml RESULT_VARIABLE xml_rc)
  if(NOT xml_rc EQUAL 0)
    message(FATAL_ERROR "junit.xml is not well formed")
  endif()
endif()
