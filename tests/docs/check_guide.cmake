# Checks the sample blocks of the user guide (docs/guide*.md and
# docs/guide/*.md under ROOT) against the files they show.
#
#   cmake -DROOT=<repository> -DWORK=<scratch dir> -P check_guide.cmake
#
# A sample block is a marker line followed at once by a fenced block:
#
#   <!-- sample: tests/docs/expected/first.out -->
#   ```
#   ...
#   ```
#
# "sample:" marks the output of a program, "source:" a source file; both
# take a path from ROOT and, optionally, " lines A-B" for lines A to B of the
# file (counted from 1). The text of the block must equal the file, or those
# lines, byte for byte. A fenced block always ends with a newline, so a file
# that ends without one (the XML formats write none) is compared with one
# added. The check fails, listing every bad block with a diff, when a block
# differs, when a marker names a missing file or lines past its end, when a
# marker is malformed or not followed by a fenced block, and when the guide
# has no marker at all.
# LESS_EQUAL and GREATER_EQUAL need 3.7.
cmake_minimum_required(VERSION 3.7...3.19)

if(NOT DEFINED ROOT OR NOT DEFINED WORK)
  message(FATAL_ERROR "check_guide.cmake needs -DROOT=... and -DWORK=...")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
find_program(DIFF_TOOL diff)

# Sets out_var to lines first..last of text, with a final newline, or to
# "<missing>" when the text has fewer lines.
function(extract_lines text first last out_var)
  set(pos 0)
  set(line 1)
  string(LENGTH "${text}" len)
  set(begin -1)
  while(line LESS_EQUAL last)
    if(line EQUAL first)
      set(begin ${pos})
    endif()
    if(pos GREATER_EQUAL len)
      set(${out_var} "<missing>" PARENT_SCOPE)
      return()
    endif()
    string(SUBSTRING "${text}" ${pos} -1 rest)
    string(FIND "${rest}" "\n" nl)
    if(nl EQUAL -1)
      set(pos ${len})
    else()
      math(EXPR pos "${pos} + ${nl} + 1")
    endif()
    math(EXPR line "${line} + 1")
  endwhile()
  math(EXPR count "${pos} - ${begin}")
  string(SUBSTRING "${text}" ${begin} ${count} piece)
  set(${out_var} "${piece}" PARENT_SCOPE)
endfunction()

# The number of the line at offset pos of text.
function(line_at text pos out_var)
  string(SUBSTRING "${text}" 0 ${pos} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines n)
  math(EXPR n "${n} + 1")
  set(${out_var} ${n} PARENT_SCOPE)
endfunction()

file(GLOB guides "${ROOT}/docs/guide*.md" "${ROOT}/docs/guide/*.md")
list(SORT guides)
set(problems "")
set(checked 0)
set(diffs 0)

foreach(guide IN LISTS guides)
  file(RELATIVE_PATH guide_name "${ROOT}" "${guide}")
  file(READ "${guide}" text)
  set(pos 0)
  while(TRUE)
    string(SUBSTRING "${text}" ${pos} -1 rest)
    string(REGEX MATCH "<!-- (sample|source):[^\n]*" marker "${rest}")
    if(marker STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${marker}" rel)
    math(EXPR start "${pos} + ${rel}")
    string(LENGTH "${marker}" marker_len)
    math(EXPR pos "${start} + ${marker_len}")
    line_at("${text}" ${start} line)
    set(where "${guide_name}:${line}")
    math(EXPR checked "${checked} + 1")

    if(NOT marker MATCHES "^<!-- (sample|source): ([^ ]+)( lines ([0-9]+)-([0-9]+))? -->$")
      string(APPEND problems "${where}: malformed marker: ${marker}\n")
      continue()
    endif()
    set(path "${CMAKE_MATCH_2}")
    set(has_range FALSE)
    if(NOT "${CMAKE_MATCH_3}" STREQUAL "")
      set(has_range TRUE)
      set(first ${CMAKE_MATCH_4})
      set(last ${CMAKE_MATCH_5})
    endif()

    # The fenced block that follows the marker.
    string(SUBSTRING "${text}" ${pos} -1 tail)
    if(NOT tail MATCHES "^\n```[^\n`]*\n")
      string(APPEND problems "${where}: the marker is not followed by a fenced block\n")
      continue()
    endif()
    string(LENGTH "${CMAKE_MATCH_0}" open_len)
    string(SUBSTRING "${tail}" ${open_len} -1 body_rest)
    if(body_rest MATCHES "^```(\n|$)")
      set(block "")
      math(EXPR pos "${pos} + ${open_len} + 3")
    else()
      string(FIND "${body_rest}" "\n```" close)
      if(close EQUAL -1)
        string(APPEND problems "${where}: the fenced block is not closed\n")
        break()
      endif()
      math(EXPR block_len "${close} + 1")
      string(SUBSTRING "${body_rest}" 0 ${block_len} block)
      math(EXPR pos "${pos} + ${open_len} + ${block_len} + 3")
    endif()

    # What the block must show.
    set(file "${ROOT}/${path}")
    if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
      string(APPEND problems "${where}: the marker names a missing file: ${path}\n")
      continue()
    endif()
    file(READ "${file}" expected)
    set(what "${path}")
    if(has_range)
      if(first LESS 1 OR last LESS first)
        string(APPEND problems "${where}: bad line range ${first}-${last}\n")
        continue()
      endif()
      extract_lines("${expected}" ${first} ${last} expected)
      if(expected STREQUAL "<missing>")
        string(APPEND problems "${where}: ${path} has no lines ${first}-${last}\n")
        continue()
      endif()
      string(APPEND what " lines ${first}-${last}")
    endif()
    if(NOT expected STREQUAL "" AND NOT expected MATCHES "\n$")
      string(APPEND expected "\n")
    endif()

    if(NOT "${block}" STREQUAL "${expected}")
      math(EXPR diffs "${diffs} + 1")
      string(APPEND problems "${where}: the block differs from ${what}\n")
      file(WRITE "${WORK}/${diffs}.expected" "${expected}")
      file(WRITE "${WORK}/${diffs}.block" "${block}")
      if(DIFF_TOOL)
        execute_process(COMMAND "${DIFF_TOOL}" -u
          --label "${what}" --label "block at ${where}"
          "${WORK}/${diffs}.expected" "${WORK}/${diffs}.block"
          OUTPUT_VARIABLE diff)
        message("${diff}")
      endif()
    endif()
  endwhile()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no sample markers found in docs/guide*.md or docs/guide/*.md under ${ROOT}")
endif()
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "sample blocks of the guide that do not match:\n${problems}")
endif()
message("${checked} sample blocks match")
