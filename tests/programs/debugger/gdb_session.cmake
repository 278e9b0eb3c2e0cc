# Runs the program under gdb, as a user would debug it (run, bt, continue):
# with --break_on_failure it stops once, at the failing check, whose line the
# backtrace shows, and continued it finishes with its usual exit code and
# log; without the switch it never stops. Skipped ("SKIPPED:") without gdb.
#   cmake -DPROGRAM=<program> -DGDB=<gdb> -DWORK=<folder> -P gdb_session.cmake
if(NOT GDB)
  message("SKIPPED: gdb is not installed")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# LeakSanitizer cannot work under a tracer: in a sanitized build it would
# end the program with its own error at exit.
if(DEFINED ENV{ASAN_OPTIONS} AND NOT "$ENV{ASAN_OPTIONS}" STREQUAL "")
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
else()
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
endif()

# session(<var> <program arguments...>): gdb's output of run, bt, continue.
function(session var)
  execute_process(COMMAND "${GDB}" -batch -nx -ex run -ex bt -ex continue --args "${PROGRAM}" ${ARGN}
    WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect what text regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no match for [${regex}] in:\n${text}")
  endif()
endfunction()

set(failure_line "breaks.cpp\\(14\\): error in \"fails\": check answer == 42 failed \\[41 != 42\\]")

session(stops --break_on_failure)
expect("the session with --break_on_failure" "${stops}" "Program received signal SIGTRAP")
# The failing check's frame, after its log line was written.
expect("the backtrace" "${stops}" "${failure_line}\n.*Program received signal SIGTRAP.*\n#[0-9]+ [^\n]* at [^\n]*breaks\\.cpp:14\n")
# Continued, the run finishes as it would have: exit code 201 (0311).
expect("the end of the run" "${stops}" "exited with code 0311")
string(REGEX MATCHALL "Program received signal" stops_count "${stops}")
list(LENGTH stops_count count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the run stopped ${count} times, not once:\n${stops}")
endif()
string(REGEX MATCHALL "${failure_line}" lines "${stops}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the failure was logged ${count} times, not once:\n${stops}")
endif()

session(runs)
if(runs MATCHES "Program received signal")
  message(FATAL_ERROR "without --break_on_failure the run stopped:\n${runs}")
endif()
expect("the session without the switch" "${runs}" "exited with code 0311")
