# Installs the build BUILD_DIR into STAGE, moves the tree to PREFIX, and
# checks what is there: every public header, the library with its version
# links and SONAME, the CMake package, the pkg-config file and the JUnit
# converter, and that no installed text file names the build tree, the
# source tree or the staging prefix.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(WORK "${STAGE}")

file(REMOVE_RECURSE "${STAGE}" "${PREFIX}")
set(config "")
if(CONFIG)
  set(config --config "${CONFIG}")
endif()
run_ok(inst "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}" ${config})
file(RENAME "${STAGE}" "${PREFIX}")

function(expect_exists path)
  if(NOT EXISTS "${PREFIX}/${path}" OR IS_DIRECTORY "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

# Headers: the same set of files with the same contents.
file(GLOB_RECURSE source_headers RELATIVE "${SOURCE_DIR}/include" "${SOURCE_DIR}/include/*")
file(GLOB_RECURSE installed_headers RELATIVE "${PREFIX}/${INCLUDEDIR}" "${PREFIX}/${INCLUDEDIR}/*")
list(SORT source_headers)
list(SORT installed_headers)
expect_equal("installed headers" "${installed_headers}" "${source_headers}")
expect_match("installed headers" "${installed_headers}" "(^|;)orvex/test/unit_test.hpp(;|$)")
foreach(header IN LISTS source_headers)
  file(SHA256 "${SOURCE_DIR}/include/${header}" want)
  file(SHA256 "${PREFIX}/${INCLUDEDIR}/${header}" got)
  expect_equal("contents of ${header}" "${got}" "${want}")
endforeach()

# The library: liborvex_test.so -> .so.1 -> .so.<version>, SONAME .so.1.
string(REGEX MATCH "^[0-9]+" major "${VERSION}")
set(lib "${PREFIX}/${LIBDIR}/liborvex_test.so")
file(READ_SYMLINK "${lib}" link)
expect_equal("liborvex_test.so links to" "${link}" "liborvex_test.so.${major}")
file(READ_SYMLINK "${lib}.${major}" link)
expect_equal("liborvex_test.so.${major} links to" "${link}" "liborvex_test.so.${VERSION}")
if(IS_SYMLINK "${lib}.${VERSION}" OR NOT EXISTS "${lib}.${VERSION}")
  message(FATAL_ERROR "liborvex_test.so.${VERSION} is not a file")
endif()
if(OBJDUMP)
  run_ok(dump "${OBJDUMP}" -p "${lib}.${VERSION}")
  expect_match("SONAME" "${dump_OUT}" "SONAME +liborvex_test\\.so\\.${major}\n")
endif()

set(package_dir "${LIBDIR}/cmake/OrvexTest")
foreach(file
    "${package_dir}/OrvexTestConfig.cmake"
    "${package_dir}/OrvexTestConfigVersion.cmake"
    "${package_dir}/OrvexTestTargets.cmake"
    "${package_dir}/OrvexTestAddTest.cmake"
    "${LIBDIR}/pkgconfig/orvex-test.pc")
  expect_exists("${file}")
endforeach()

# Relocatable: nothing installed refers to where it was built or staged.
file(GLOB_RECURSE text_files
  "${PREFIX}/*.cmake" "${PREFIX}/*.pc" "${PREFIX}/*.xsl" "${PREFIX}/${BINDIR}/*")
foreach(file IN LISTS text_files)
  file(READ "${file}" text)
  foreach(dir "${BUILD_DIR}" "${SOURCE_DIR}" "${STAGE}")
    string(FIND "${text}" "${dir}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${file} names ${dir}")
    endif()
  endforeach()
endforeach()

# The version file accepts the same major version up to this one.
# Same major version and not newer: the requests around this version.
string(REGEX MATCH "^[0-9]+" major_version "${VERSION}")
math(EXPR next_major "${major_version} + 1")
math(EXPR previous_major "${major_version} - 1")
foreach(wanted_and_answer "${major_version}.0;TRUE" "${VERSION};TRUE" "${major_version}.99;FALSE" "${next_major}.0;FALSE"
        "${previous_major}.9;FALSE")
  list(GET wanted_and_answer 0 PACKAGE_FIND_VERSION)
  list(GET wanted_and_answer 1 answer)
  string(REPLACE "." ";" parts "${PACKAGE_FIND_VERSION}")
  list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
  set(PACKAGE_VERSION_COMPATIBLE "")
  include("${PREFIX}/${package_dir}/OrvexTestConfigVersion.cmake")
  if(PACKAGE_VERSION_COMPATIBLE)
    set(got TRUE)
  else()
    set(got FALSE)
  endif()
  expect_equal("package version ${VERSION} serves a request for ${PACKAGE_FIND_VERSION}" "${got}" "${answer}")
endforeach()
