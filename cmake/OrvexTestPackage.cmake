# Install rules and the files that let other projects use the library: the
# headers, liborvex_test.so with its version links, the CMake package
# (find_package(OrvexTest CONFIG) gives Orvex::test, orvex_add_test and
# orvex_discover_tests), the pkg-config file orvex-test.pc. Every installed
# path is relative to the install prefix, so the tree can be moved.
include(CMakePackageConfigHelpers)

set(ORVEX_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/OrvexTest")

# Sets out_var to the path that leads from directory from_dir to path to,
# both relative to the install prefix. Absolute directories give the absolute
# path of to, which then stays where it was installed.
function(_orvex_relative out_var from_dir to)
  if(IS_ABSOLUTE "${to}")
    set(rel "${to}")
  elseif(IS_ABSOLUTE "${from_dir}")
    set(rel "${CMAKE_INSTALL_PREFIX}/${to}")
  else()
    file(RELATIVE_PATH rel "/prefix/${from_dir}" "/prefix/${to}")
    string(REGEX REPLACE "/$" "" rel "${rel}")
    if(rel STREQUAL "")
      set(rel ".")
    endif()
  endif()
  set(${out_var} "${rel}" PARENT_SCOPE)
endfunction()

if(NOT ORVEX_INSTALL)
  return()
endif()

set_target_properties(orvex_test PROPERTIES EXPORT_NAME test)
install(TARGETS orvex_test EXPORT OrvexTestTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/orvex
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT OrvexTestTargets
  NAMESPACE Orvex::
  DESTINATION ${ORVEX_INSTALL_CMAKEDIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvexTestConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/OrvexTestConfig.cmake
  INSTALL_DESTINATION ${ORVEX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/OrvexTestConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/package/OrvexTestConfig.cmake
  ${PROJECT_BINARY_DIR}/package/OrvexTestConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/OrvexTestAddTest.cmake
  ${PROJECT_SOURCE_DIR}/cmake/OrvexTestDiscoverTests.cmake
  DESTINATION ${ORVEX_INSTALL_CMAKEDIR})

# pkg-config: paths from the file's own directory (${pcfiledir}) unless the
# install directories were given as absolute paths.
_orvex_relative(pc_up "${CMAKE_INSTALL_LIBDIR}/pkgconfig" ".")
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(ORVEX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(ORVEX_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(ORVEX_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  set(ORVEX_PC_PREFIX "\${pcfiledir}/${pc_up}")
  set(ORVEX_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(ORVEX_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# The headers as system headers (-isystem), so that a program's own strict
# warnings do not reach them, as find_package's imported target does; but
# -I for /usr/include, the C library's own directory, where -isystem would
# put it before the C++ library's headers and break their
# #include_next <stdlib.h> (pkg-config leaves -I/usr/include out anyway).
set(ORVEX_PC_INCLUDE_FLAG "-isystem ")
if(CMAKE_INSTALL_FULL_INCLUDEDIR STREQUAL "/usr/include")
  set(ORVEX_PC_INCLUDE_FLAG "-I")
endif()
# A static library's program links what the library needs itself.
set(ORVEX_PC_STATIC_LIBS "")
get_target_property(orvex_library_type orvex_test TYPE)
if(orvex_library_type STREQUAL "STATIC_LIBRARY")
  set(ORVEX_PC_STATIC_LIBS " -pthread")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/orvex-test.pc.in
  ${PROJECT_BINARY_DIR}/package/orvex-test.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/orvex-test.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
