# Runs the program with a human-readable log in GNU form, then has Emacs's
# compilation mode read the log: every location must be found, each with
# its kind, as the expected file lists them. Skipped ("SKIPPED:") when Emacs
# is not installed.
#   cmake -DPROGRAM=<program> -DEMACS=<emacs> -DSCRIPT=<emacs_locations.el>
#         -DEXPECTED=<file> -DWORK=<folder> -P emacs_locations.cmake
if(NOT EMACS)
  message("SKIPPED: Emacs is not installed (scripts/install-deps installs Debian's emacs-nox)")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${PROGRAM}" --log_level=all --report_level=no --location_format=gnu
  OUTPUT_FILE "${WORK}/log.txt" RESULT_VARIABLE rc)
if(NOT rc EQUAL 201)
  message(FATAL_ERROR "the program exited with ${rc}, not 201")
endif()
execute_process(COMMAND "${EMACS}" --batch -Q -l "${SCRIPT}" "${WORK}/log.txt"
  OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "emacs failed (${rc}):\n${errors}")
endif()
# The library's own lines vary.
string(REGEX REPLACE "(libs/[A-Za-z0-9_./+-]+):[0-9]+ " "\\1:<LINE> " found "${found}")
file(READ "${EXPECTED}" expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "Emacs found these locations in the log:\n${found}\nexpected:\n${expected}")
endif()
