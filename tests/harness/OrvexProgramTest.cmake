# Whole-program tests: build a test program, run it as a process and compare
# its stdout, stderr and exit code with expected files.
#
#   orvex_test_program(NAME <target> SOURCES <files...> [LINK <libs...>] [NO_ORVEX])
#   orvex_program_case(NAME <test> PROGRAM <target> EXIT <code>
#                      [ARGS <args...>] [ENV <VAR=VALUE...>]
#                      [STDOUT <file>] [STDERR <file> | IGNORE_STDERR]
#                      [STDOUT_REGEX <regex...>] [STDERR_REGEX <regex...>]
#                      [TIMEOUT <seconds>] [NO_UPDATE])
#   orvex_program_twin(PROGRAM <target> SUFFIX <suffix> SOURCES <files...>)
#
# See README.md next to this file.

set_property(GLOBAL PROPERTY ORVEX_HARNESS_RUNNER
  "${CMAKE_CURRENT_LIST_DIR}/run_case.cmake")

# Builds an executable from SOURCES, linked with Orvex::test unless NO_ORVEX.
# __FILE__ in a source reads as its bare file name (the path below its own
# directory), in a header of the project as the path below the project root,
# the way the library's own sources read.
function(orvex_test_program)
  cmake_parse_arguments(PARSE_ARGV 0 arg "NO_ORVEX" "NAME" "SOURCES;LINK")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orvex_test_program: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_NAME OR NOT arg_SOURCES)
    message(FATAL_ERROR "orvex_test_program: NAME and SOURCES are required")
  endif()

  add_executable(${arg_NAME} ${arg_SOURCES})
  set_target_properties(${arg_NAME} PROPERTIES
    CXX_STANDARD 17
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF)
  target_compile_options(${arg_NAME} PRIVATE -Wall -Wextra -Werror)

  # The compiler applies the last matching map, so the deepest directory
  # goes last and wins over the source root.
  set(dirs "")
  foreach(src IN LISTS arg_SOURCES)
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(dir "${abs}" DIRECTORY)
    list(APPEND dirs "${dir}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(keyed "")
  foreach(dir IN LISTS dirs)
    # Fixed-width length as sort key: shorter (outer) directories first.
    string(LENGTH "${dir}" len)
    math(EXPR key "1000000 + ${len}")
    list(APPEND keyed "${key}|${dir}")
  endforeach()
  list(SORT keyed)
  set(maps "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
  foreach(entry IN LISTS keyed)
    string(REGEX REPLACE "^[0-9]+\\|" "" dir "${entry}")
    list(APPEND maps "-ffile-prefix-map=${dir}/=")
  endforeach()
  target_compile_options(${arg_NAME} PRIVATE ${maps})

  if(NOT arg_NO_ORVEX)
    target_link_libraries(${arg_NAME} PRIVATE Orvex::test)
  endif()
  if(arg_LINK)
    target_link_libraries(${arg_NAME} PRIVATE ${arg_LINK})
  endif()
endfunction()

# Builds <target>_<suffix> from the sources of PROGRAM and SOURCES; every
# case of PROGRAM registered afterwards is also registered as
# <name>.<suffix>, the same case run by the twin against the same expected
# output.
function(orvex_program_twin)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PROGRAM;SUFFIX" "SOURCES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_PROGRAM OR NOT arg_SUFFIX OR NOT arg_SOURCES)
    message(FATAL_ERROR "orvex_program_twin: PROGRAM, SUFFIX and SOURCES are required, and nothing else")
  endif()
  get_target_property(sources ${arg_PROGRAM} SOURCES)
  orvex_test_program(NAME ${arg_PROGRAM}_${arg_SUFFIX} SOURCES ${sources} ${arg_SOURCES})
  set_property(TARGET ${arg_PROGRAM} APPEND PROPERTY ORVEX_PROGRAM_TWINS ${arg_SUFFIX})
endfunction()

# Sets out_var to a CMake bracket argument that reads back as exactly value.
function(_orvex_bracket out_var value)
  string(LENGTH "${value}" len)
  set(eq "")
  while(TRUE)
    string(FIND "${value}]${eq}]" "]${eq}]" pos)
    if(pos EQUAL len)
      break()
    endif()
    string(APPEND eq "=")
  endwhile()
  # The newline right after the opening bracket is dropped by CMake, which
  # keeps a value that starts with a newline intact.
  set(${out_var} "[${eq}[\n${value}]${eq}]" PARENT_SCOPE)
endfunction()

# Registers a CTest test that runs PROGRAM with exactly ARGS and ENV (every
# inherited ORVEX_* variable removed), without stdin, and compares the
# normalised output with the expected files. Expected file paths are
# relative to the calling CMakeLists' directory.
function(orvex_program_case)
  # Arguments are read one by one from ARGV<i>: a CMake list would merge
  # values around an unbalanced square bracket (common in regexes).
  set(options IGNORE_STDERR NO_UPDATE)
  set(singles NAME PROGRAM EXIT STDOUT STDERR TIMEOUT)
  set(multis ARGS ENV STDOUT_REGEX STDERR_REGEX)
  # Start clean: a function sees its caller's variables.
  foreach(kw IN LISTS options singles)
    unset(_opc_${kw})
  endforeach()
  foreach(kw IN LISTS multis)
    set(_opc_${kw}_COUNT 0)
  endforeach()
  set(kw "")
  set(i 0)
  while(i LESS ARGC)
    set(token "${ARGV${i}}")
    math(EXPR i "${i} + 1")
    if(token IN_LIST options)
      set(_opc_${token} TRUE)
      set(kw "")
    elseif(token IN_LIST singles OR token IN_LIST multis)
      if(DEFINED _opc_${token} OR _opc_${token}_COUNT GREATER 0)
        message(FATAL_ERROR "orvex_program_case: ${token} given twice")
      endif()
      set(kw "${token}")
      set(kw_is_single FALSE)
      if(token IN_LIST singles)
        set(kw_is_single TRUE)
      endif()
    elseif(kw STREQUAL "")
      message(FATAL_ERROR "orvex_program_case: unexpected argument '${token}'")
    elseif(kw_is_single)
      if(token STREQUAL "")
        message(FATAL_ERROR "orvex_program_case: ${kw} needs a non-empty value")
      endif()
      set(_opc_${kw} "${token}")
      set(kw "")
    else()
      set(_opc_${kw}_${_opc_${kw}_COUNT} "${token}")
      math(EXPR _opc_${kw}_COUNT "${_opc_${kw}_COUNT} + 1")
    endif()
  endwhile()
  if(NOT kw STREQUAL "" AND kw_is_single)
    message(FATAL_ERROR "orvex_program_case: ${kw} needs a value")
  endif()

  if(NOT DEFINED _opc_NAME OR NOT DEFINED _opc_PROGRAM OR NOT DEFINED _opc_EXIT)
    message(FATAL_ERROR "orvex_program_case: NAME, PROGRAM and EXIT are required")
  endif()
  if(DEFINED _opc_STDERR AND _opc_IGNORE_STDERR)
    message(FATAL_ERROR "orvex_program_case(${_opc_NAME}): STDERR and IGNORE_STDERR exclude each other")
  endif()
  set(n 0)
  while(n LESS _opc_ENV_COUNT)
    if(NOT _opc_ENV_${n} MATCHES "^[A-Za-z_][A-Za-z0-9_]*=")
      message(FATAL_ERROR "orvex_program_case(${_opc_NAME}): ENV entry is not VAR=VALUE: '${_opc_ENV_${n}}'")
    endif()
    math(EXPR n "${n} + 1")
  endwhile()
  if(NOT DEFINED _opc_TIMEOUT)
    set(_opc_TIMEOUT 60)
  endif()

  foreach(stream STDOUT STDERR)
    set(_opc_${stream}_FILE "")
    if(DEFINED _opc_${stream})
      get_filename_component(_opc_${stream}_FILE "${_opc_${stream}}" ABSOLUTE
        BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endforeach()
  if(DEFINED _opc_STDERR)
    set(_opc_STDERR_MODE FILE)
  elseif(_opc_IGNORE_STDERR OR _opc_STDERR_REGEX_COUNT GREATER 0)
    set(_opc_STDERR_MODE IGNORE)
  else()
    set(_opc_STDERR_MODE EMPTY)
  endif()

  # The case itself, then the same case for each twin of the program.
  set(runs "${_opc_NAME}" "${_opc_PROGRAM}")
  if(TARGET ${_opc_PROGRAM})
    get_target_property(twins ${_opc_PROGRAM} ORVEX_PROGRAM_TWINS)
    if(twins)
      foreach(suffix IN LISTS twins)
        list(APPEND runs "${_opc_NAME}.${suffix}" "${_opc_PROGRAM}_${suffix}")
      endforeach()
    endif()
  endif()
  while(runs)
    list(POP_FRONT runs _opc_NAME _opc_PROGRAM)
    _orvex_register_case()
  endwhile()
endfunction()

# The rest of orvex_program_case for one name and program, in its scope.
macro(_orvex_register_case)
  string(REGEX REPLACE "[^A-Za-z0-9._-]" "_" case_id "${_opc_NAME}")
  set(case_base "${CMAKE_CURRENT_BINARY_DIR}/orvex_cases/${case_id}")
  get_property(used GLOBAL PROPERTY ORVEX_HARNESS_CASE_FILES)
  if(case_base IN_LIST used)
    message(FATAL_ERROR "orvex_program_case(${_opc_NAME}): another case already uses ${case_base}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVEX_HARNESS_CASE_FILES "${case_base}")
  set(_opc_WORKDIR "${case_base}")

  # The case description goes to a file of bracket arguments, so that every
  # value reaches the runner byte for byte.
  set(text "")
  if(NOT _opc_NO_UPDATE)
    set(_opc_NO_UPDATE FALSE)
  endif()
  foreach(kw NAME EXIT TIMEOUT STDOUT_FILE STDERR_FILE STDERR_MODE WORKDIR NO_UPDATE)
    _orvex_bracket(quoted "${_opc_${kw}}")
    string(APPEND text "set(OPC_${kw} ${quoted})\n")
  endforeach()
  foreach(kw IN LISTS multis)
    string(APPEND text "set(OPC_${kw}_COUNT ${_opc_${kw}_COUNT})\n")
    set(n 0)
    while(n LESS _opc_${kw}_COUNT)
      _orvex_bracket(quoted "${_opc_${kw}_${n}}")
      string(APPEND text "set(OPC_${kw}_${n} ${quoted})\n")
      math(EXPR n "${n} + 1")
    endwhile()
  endforeach()
  file(WRITE "${case_base}.case.cmake" "${text}")

  get_property(runner GLOBAL PROPERTY ORVEX_HARNESS_RUNNER)
  add_test(NAME ${_opc_NAME}
    COMMAND "${CMAKE_COMMAND}"
      "-DOPC_CASE=${case_base}.case.cmake"
      "-DOPC_PROGRAM=$<TARGET_FILE:${_opc_PROGRAM}>"
      -P "${runner}")
endmacro()
