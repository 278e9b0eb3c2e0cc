# Builds the library, the tests, the examples and every other target with
# sanitizers:
#
#   cmake -DORVEX_SANITIZE=address,undefined ...
#
# The value is the list given to -fsanitize=. Any reported error ends the
# program (-fno-sanitize-recover=all), so the test that ran it fails.
set(ORVEX_SANITIZE "" CACHE STRING
  "Sanitizers for every target of this build, as for -fsanitize= (e.g. address,undefined)")

if(ORVEX_SANITIZE)
  add_compile_options(-fsanitize=${ORVEX_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ORVEX_SANITIZE})
  # The sanitizers' instrumentation makes g++ see uninitialised values where
  # there are none (in the standard library's regex, for one); the sanitizers
  # themselves check the real thing at run time.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()

  # Options of the sanitizer runtimes for every test CTest runs in this
  # build: stop at the first error, check for leaks at exit, catch the use
  # of a stack frame that has returned, and show where undefined behaviour
  # happened. Variables already set in the environment win.
  set(options_file "${CMAKE_BINARY_DIR}/sanitizer_options.cmake")
  file(WRITE "${options_file}" [=[
if(NOT DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} "halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1")
endif()
if(NOT DEFINED ENV{TSAN_OPTIONS})
  set(ENV{TSAN_OPTIONS} "halt_on_error=1:second_deadlock_stack=1")
endif()
if(NOT DEFINED ENV{UBSAN_OPTIONS})
  set(ENV{UBSAN_OPTIONS} "halt_on_error=1:print_stacktrace=1")
endif()
]=])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${options_file}")
endif()
