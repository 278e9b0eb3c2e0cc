# Runs check_dependencies.cmake on copies of the library's sources, public
# headers and docs/architecture.md, each with one change, and checks that
# the check fails with the message that says what to change (or passes on
# the copy left as it is).
#
#   cmake -DROOT=<repository> -DWORK=<scratch dir> -DCHECK=<check_dependencies.cmake> -P doctored.cmake
cmake_minimum_required(VERSION 3.13)

foreach(var ROOT WORK CHECK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "doctored.cmake needs -DROOT=..., -DWORK=... and -DCHECK=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
set(failures "")

# fresh_copy(NAME): WORK/NAME holds a copy of what the check reads.
function(fresh_copy name)
  set(copy "${WORK}/${name}")
  file(MAKE_DIRECTORY "${copy}/libs/test" "${copy}/docs")
  file(COPY "${ROOT}/libs/test/src" DESTINATION "${copy}/libs/test")
  file(COPY "${ROOT}/include" DESTINATION "${copy}")
  file(COPY "${ROOT}/docs/architecture.md" DESTINATION "${copy}/docs")
endfunction()

function(append_line file line)
  file(APPEND "${file}" "${line}\n")
endfunction()

# map_line_add(NAME MODULE DEPENDENCY): the map of copy NAME lets MODULE
# depend on DEPENDENCY too.
function(map_line_add name module dependency)
  set(map "${WORK}/${name}/docs/architecture.md")
  file(READ "${map}" text)
  string(REGEX REPLACE "\n${module} ->([^\n]*)\n" "\n${module} ->\\1 ${dependency}\n" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "the map has no line for ${module}")
  endif()
  file(WRITE "${map}" "${changed}")
endfunction()

# expect(NAME [PASS] [REGEX...]): the check on copy NAME passes, or fails
# with output that matches every REGEX.
function(expect name)
  cmake_parse_arguments(E "PASS" "" "" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/${name} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # The message is wrapped by CMake; compare it on one line.
  string(REGEX REPLACE "\n +" " " flat "${out}")
  if(E_PASS)
    if(NOT status EQUAL 0)
      set(failures "${failures}${name}: the check failed on an unchanged copy:\n${out}\n" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(status EQUAL 0)
    set(failures "${failures}${name}: the check passed\n" PARENT_SCOPE)
    return()
  endif()
  foreach(regex IN LISTS E_UNPARSED_ARGUMENTS)
    if(NOT flat MATCHES "${regex}")
      set(failures "${failures}${name}: no message matches \"${regex}\" in:\n${out}\n" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(src "libs/test/src")

fresh_copy(unchanged)
expect(unchanged PASS)

# An include against the map names the file, the include and the line.
fresh_copy(include_against_map)
append_line("${WORK}/include_against_map/${src}/xml/xml_escape.cpp" "#include <orvex/test/output_test_stream.hpp>")
expect(include_against_map
  "`xml` depends on `output_stream` \\(libs/test/src/xml/xml_escape.cpp includes orvex/test/output_test_stream.hpp\\), which the map does not allow: add `output_stream` to the line `xml -> [a-z_ ]+`, or remove the include")

# A private header counts as much as a public one.
fresh_copy(private_include)
append_line("${WORK}/private_include/${src}/sinks/output_sink.cpp" "#include \"junit/fd_writer.hpp\"")
expect(private_include "`sinks` depends on `junit` \\(libs/test/src/sinks/output_sink.cpp includes junit/fd_writer.hpp\\)")

# Including a bundle counts as including what it gathers.
fresh_copy(bundle_include)
append_line("${WORK}/bundle_include/${src}/text/byte_escape.cpp" "#include <orvex/test.hpp>")
expect(bundle_include "`text` depends on `checks`" "`text` depends on `registration`")

# Allowed by the map, still refused: two modules that depend on each other.
fresh_copy(mutual)
append_line("${WORK}/mutual/${src}/framework/framework.cpp" "#include \"driver/ci_outputs.hpp\"")
map_line_add(mutual framework driver)
expect(mutual "`driver` and `framework` depend on each other \\([^)]*; libs/test/src/framework/framework.cpp includes driver/ci_outputs.hpp\\)")

# A dependency the map allows and no include makes.
fresh_copy(stale)
map_line_add(stale sinks xml)
expect(stale "the map lets `sinks` depend on `xml`, but no include of `sinks` does: remove `xml` from the line `sinks -> [a-z_ ]*xml`")

# A new module: its row and its line, with what to write.
fresh_copy(new_module)
file(WRITE "${WORK}/new_module/${src}/lanes/lane_pool.cpp" "#include <orvex/test/framework.hpp>\n#include \"threads/thread_checks.hpp\"\n")
expect(new_module
  "the folder libs/test/src/lanes/ has no row in the subsystem table: add the row \"\\| `lanes/` \\| `lane_pool.cpp` \\|"
  "module `lanes` has no line in the map: add `lanes -> framework threads`")

# A source or a public header the table does not name.
fresh_copy(unlisted)
file(WRITE "${WORK}/unlisted/${src}/log/extra.cpp" "\n")
file(WRITE "${WORK}/unlisted/include/orvex/test/detail/new_thing.hpp" "\n")
expect(unlisted
  "the row of `log/` does not name its source `extra.cpp`"
  "the public header `test/detail/new_thing.hpp` is in no row of the subsystem table")

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
