# The library exports its public API and hides the rest: run as
#   cmake -DNM=<nm> -DLIBRARY=<liborvex_test.so> -P check_exports.cmake
cmake_policy(SET CMP0057 NEW)
execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()

# Declared in public headers: the entry point, the types thrown into test
# programs, the one instance of a singleton, what inline checks reach; and
# what the library defines in place of the C library's.
set(exported
  " main\n"
  " typeinfo for orvex::execution_exception\n"
  " typeinfo for orvex::execution_aborted\n"
  " orvex::unit_test::singleton<orvex::unit_test::unit_test_log_t>::instance[(][)]::the_inst\n"
  " orvex::unit_test::ut_detail::s_quiet_pass\n"
  " orvex::test_tools::tt_detail::check_with_texts[(]")
# Declared only in the library's own sources.
set(hidden
  "locate_format_state"
  "tt_detail::count_check"
  "tt_detail::open_entry"
  "junit::atomic_file"
  "anonymous namespace")

set(failures 0)
# No function of the C library is defined here, none of the signal functions
# in particular: every name with C linkage the library exports is one of its
# own.
string(REGEX MATCHALL "\n[0-9a-f]* [A-Za-z] [A-Za-z_][A-Za-z0-9_]*\n" c_names "\n${symbols}")
set(own_c_names main execution_monitor_signal_action execution_monitor_signal_handler)
foreach(line IN LISTS c_names)
  string(REGEX REPLACE ".* ([A-Za-z_][A-Za-z0-9_]*)\n$" "\\1" name "${line}")
  if(NOT name IN_LIST own_c_names)
    message(SEND_ERROR "exported with C linkage, not one of the library's own: ${name}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
foreach(pattern IN LISTS exported)
  if(NOT symbols MATCHES "${pattern}")
    string(STRIP "${pattern}" shown)
    message(SEND_ERROR "not exported: ${shown}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
foreach(pattern IN LISTS hidden)
  if(symbols MATCHES "${pattern}")
    message(SEND_ERROR "exported, should be hidden: ${pattern}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures EQUAL 0)
  message(STATUS "exports as expected")
endif()
