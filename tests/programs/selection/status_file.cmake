# Bazel's sharding protocol: a test that understands sharding touches the
# file TEST_SHARD_STATUS_FILE names, whether it exists or not.
#   cmake -DPROGRAM=<menu program> -DWORK=<folder> -P status_file.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(status "${WORK}/status")
set(ENV{TEST_SHARD_STATUS_FILE} "${status}")
set(ENV{TEST_TOTAL_SHARDS} 2)
set(ENV{TEST_SHARD_INDEX} 1)
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sharded run failed (${rc}):\n${out}\n${err}")
endif()
if(NOT EXISTS "${status}")
  message(FATAL_ERROR "the sharded run did not create ${status}")
endif()

# An existing file gets a new time.
file(TOUCH_NOCREATE "${status}")
execute_process(COMMAND touch -d "2001-01-01" "${status}")
file(TIMESTAMP "${status}" before "%Y")
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(TIMESTAMP "${status}" after "%Y")
if(NOT rc EQUAL 0 OR NOT before STREQUAL "2001" OR after STREQUAL "2001")
  message(FATAL_ERROR "the run did not touch the existing ${status} (exit ${rc}, years ${before} -> ${after})")
endif()
