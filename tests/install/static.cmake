# The static library: the library built with CMake's own switch
# -DBUILD_SHARED_LIBS=OFF and installed, then the consumer programs built
# against it with find_package and with pkg-config, as consumer.cmake builds
# them against the shared one: the same exit codes and outputs, main from
# the library, and no liborvex_test.so needed to run.
#   cmake -DHERE=<this folder> -DWORK=<folder> -DSOURCE_DIR=<source tree> -DGENERATOR=<generator>
#         -DCXX=<compiler> -DCXX_FLAGS=<flags> -DPKG_CONFIG=<pkg-config> -DVERSION=<version> -P static.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
clear_orvex_environment()

file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
run_ok(cfg "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK}/library" -G "${GENERATOR}"
  -DBUILD_SHARED_LIBS=OFF -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_EXAMPLES=OFF -DORVEX_INSTALL=ON
  "-DCMAKE_INSTALL_PREFIX=${prefix}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  -DCMAKE_BUILD_TYPE=Debug)
run_ok(bld "${CMAKE_COMMAND}" --build "${WORK}/library" --parallel ${jobs})
run_ok(ins "${CMAKE_COMMAND}" --install "${WORK}/library")

file(GLOB_RECURSE archives "${prefix}/*/liborvex_test.a")
file(GLOB_RECURSE shared "${prefix}/*/liborvex_test.so*")
list(LENGTH archives archive_count)
expect_equal("the static install: liborvex_test.a" "${archive_count}" "1")
expect_equal("the static install: liborvex_test.so" "${shared}" "")

foreach(mode find_package pkg_config)
  run(consumer "${CMAKE_COMMAND}" -DMODE=${mode} -DHERE=${HERE} -DWORK=${WORK}/${mode} -DPREFIX=${prefix}
    -DGENERATOR=${GENERATOR} -DCXX=${CXX} -DCXX_FLAGS=${CXX_FLAGS} -DPKG_CONFIG=${PKG_CONFIG} -DVERSION=${VERSION}
    -P ${HERE}/consumer.cmake)
  if(NOT consumer_RC STREQUAL "0")
    message(FATAL_ERROR "${mode} against the static library failed:\n${consumer_OUT}\n${consumer_ERR}")
  endif()
  # The programs hold the library: nothing of it is loaded at run time.
  file(GLOB_RECURSE programs "${WORK}/${mode}/*pass" "${WORK}/${mode}/*fail")
  foreach(program IN LISTS programs)
    if(IS_DIRECTORY "${program}")
      continue()
    endif()
    run(needed readelf -d "${program}")
    if(needed_OUT MATCHES "liborvex_test")
      message(FATAL_ERROR "${program} needs the shared library:\n${needed_OUT}")
    endif()
  endforeach()
endforeach()
