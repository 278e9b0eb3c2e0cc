// What the log's formats print of the running test case, which the
// framework tells the log as it changes: a format gets everything it writes
// from the log and never calls back into the run.
#ifndef ORVEX_TEST_SRC_LOG_RUNNING_CASE_HPP
#define ORVEX_TEST_SRC_LOG_RUNNING_CASE_HPP

#include <string>

namespace orvex {
namespace unit_test {

class test_unit;

namespace ut_detail {

// The framework: the running test case changed (null: none runs). The
// entries and exceptions the log writes name that case.
void set_logged_test_case(test_unit const* tc);

// The name of the running test case; throws std::logic_error when no test
// case is running.
std::string const& logged_test_case_name();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
