// The header a test file includes: declared test cases, suites, fixtures and
// decorations, every check macro and messages. It includes no iostreams and
// no strings: the library prints built-in types, strings and pointers, and a
// type of the test's own prints through its operator<< on std::ostream, for
// which the test includes <ostream>. <orvex/test/unit_test.hpp> has all the
// rest (framework, observers, log, execution monitor).
#ifndef ORVEX_TEST_HPP
#define ORVEX_TEST_HPP

#include <orvex/test/death_checks.hpp>
#include <orvex/test/test_registration.hpp>
#include <orvex/test/test_tools.hpp>

// Supplied by a program of the single-function form.
int test_main(int argc, char* argv[]);

#endif
