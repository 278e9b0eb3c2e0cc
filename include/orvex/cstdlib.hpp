// Process exit codes of a test program.
#ifndef ORVEX_CSTDLIB_HPP
#define ORVEX_CSTDLIB_HPP

namespace orvex {

constexpr int exit_success = 0;
constexpr int exit_failure = 1;
constexpr int exit_exception_failure = 200;
constexpr int exit_test_failure = 201;

} // namespace orvex

#endif
