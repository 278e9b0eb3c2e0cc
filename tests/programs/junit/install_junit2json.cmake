# Installs the npm package junit2json into DIR with NPM, once. When npm is
# missing or the registry cannot be reached, says so and succeeds: the
# checks that need the reader are then skipped.
set(tool "${DIR}/node_modules/.bin/junit2json")
if(EXISTS "${tool}")
  return()
endif()
if(NOT NPM)
  message(STATUS "npm is not installed: the JUnit checks skip junit2json")
  return()
endif()
file(MAKE_DIRECTORY "${DIR}")
# An unreachable registry fails fast instead of retrying for minutes.
execute_process(COMMAND "${NPM}" install --no-save --no-audit --no-fund --fetch-retries=1 --fetch-timeout=30000
    --prefix "${DIR}" junit2json@4.0.0
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS "${tool}")
  message(STATUS "npm could not install junit2json (${rc}): the JUnit checks skip it\n${err}")
endif()
