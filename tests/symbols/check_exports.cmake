# The library exports exactly the symbols of the stored list: run as
#   cmake -DNM=<nm> -DLIBRARY=<liborvex_test.so> -DLIST=<exports.txt> -P check_exports.cmake
# The list holds one demangled name a line, sorted. With ORVEX_HARNESS_UPDATE=1
# in the environment the list is written from the library instead.
#
# Left out: what the compiler exports on the standard library's behalf, the
# instantiations of its templates that the library's code makes (std::,
# __gnu_cxx::, their type information). They keep the standard library's
# visibility, come and go with the compiler and the optimisation, and a test
# program that needs one has its own copy.

cmake_policy(SET CMP0057 NEW)

# Symbol table order (-p), once as stored and once demangled: the same lines.
foreach(form raw demangled)
  set(demangle_option "")
  if(form STREQUAL "demangled")
    set(demangle_option -C)
  endif()
  execute_process(COMMAND ${NM} -D --defined-only -p ${demangle_option} ${LIBRARY}
    OUTPUT_VARIABLE output RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
  endif()
  string(REPLACE ";" "\\;" output "${output}")
  string(REGEX REPLACE "\n$" "" output "${output}")
  string(REPLACE "\n" ";" ${form}_lines "${output}")
endforeach()

set(names "")
list(LENGTH raw_lines count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET raw_lines ${i} raw)
  list(GET demangled_lines ${i} demangled)
  # "<address> <kind> <name>"; the kind letter varies with how a symbol is
  # defined (weak, initialised) and is left out.
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" mangled "${raw}")
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${demangled}")
  # std:: and __gnu_cxx:: entities, their type information, vtables, guard
  # variables and static locals: _Z, then any of N, K, Z, GV, TI, TS, TV, TT,
  # then St, a standard substitution (Sa Sb Ss Si So Sd) or __gnu_cxx.
  if(mangled MATCHES "^_Z(GV|T[ISVT])?[ZNK]*(S[tabsiod]|9__gnu_cxx)")
    continue()
  endif()
  list(APPEND names "${name}")
endforeach()
# No function of the C library is defined here, none of the signal
# functions in particular: every name with C linkage the library exports is
# one of its own.
set(own_c_names main execution_monitor_signal_action execution_monitor_signal_handler)
set(foreign_c_names "")
foreach(raw IN LISTS raw_lines)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" mangled "${raw}")
  if(NOT mangled MATCHES "^_Z" AND NOT mangled IN_LIST own_c_names)
    list(APPEND foreign_c_names "${mangled}")
  endif()
endforeach()
if(foreign_c_names)
  string(REPLACE ";" ", " shown "${foreign_c_names}")
  message(FATAL_ERROR "exported with C linkage, not one of the library's own: ${shown}")
endif()

list(REMOVE_DUPLICATES names)
list(SORT names)
string(REPLACE ";" "\n" actual "${names}")
string(APPEND actual "\n")
string(REPLACE "\\;" ";" actual "${actual}")

if("$ENV{ORVEX_HARNESS_UPDATE}" STREQUAL "1")
  file(WRITE ${LIST} "${actual}")
  message(STATUS "wrote ${LIST}: review it with git diff")
  return()
endif()

file(READ ${LIST} expected)
if(expected STREQUAL actual)
  message(STATUS "exports as listed in ${LIST}")
  return()
endif()

# The difference, one name a line.
string(REPLACE ";" "\\;" expected_escaped "${expected}")
string(REPLACE "\n" ";" expected_names "${expected_escaped}")
list(REMOVE_ITEM expected_names "")
set(added ${names})
list(REMOVE_ITEM added ${expected_names})
set(removed ${expected_names})
list(REMOVE_ITEM removed ${names})
set(report "")
foreach(name IN LISTS added)
  string(APPEND report "+ ${name}\n")
endforeach()
foreach(name IN LISTS removed)
  string(APPEND report "- ${name}\n")
endforeach()
string(REPLACE "\\;" ";" report "${report}")
# Printed as it is; FATAL_ERROR would reflow it.
message("The library's exports differ from ${LIST}\n"
  "(+ exported but not listed, - listed but not exported):\n${report}"
  "A public declaration is exported when it carries ORVEX_TEST_API\n"
  "(include/orvex/test/detail/export.hpp); of the detail namespaces only what\n"
  "the headers' inline code calls. If the difference is meant, write the list\n"
  "anew and review it:\n"
  "  ORVEX_HARNESS_UPDATE=1 ctest --test-dir <build dir> -R '^symbols\\.exports$'\n"
  "  git diff tests/symbols/exports.txt")
message(FATAL_ERROR "exports differ from the list")
