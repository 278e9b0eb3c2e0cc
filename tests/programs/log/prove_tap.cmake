# A real TAP consumer reads the log: prove (Perl's TAP::Harness) parses what
# the program wrote with --log_format=TAP and must find the test points the
# run had, and the run's verdict. Skipped ("SKIPPED:") without prove.
#   cmake -DPROGRAM=<program> -DPROVE=<prove> -DWORK=<folder> -DEXPECT=<regex> -DARGS=<args> -P prove_tap.cmake
if(NOT PROVE)
  message("SKIPPED: prove is not installed (Debian's perl has it)")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${PROGRAM}" --log_format=TAP --report_level=no ${args}
  OUTPUT_FILE "${WORK}/log.tap" RESULT_VARIABLE rc)
execute_process(COMMAND "${PROVE}" -v -e cat "${WORK}/log.tap"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE prove_rc)
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "prove's reading of the TAP log does not match [${EXPECT}]:\n${out}${err}")
endif()
if("${out}${err}" MATCHES "Parse errors")
  message(FATAL_ERROR "prove could not parse the TAP log:\n${out}${err}")
endif()
