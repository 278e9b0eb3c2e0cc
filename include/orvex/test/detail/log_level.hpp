// Log levels: a larger value is more severe.
#ifndef ORVEX_TEST_DETAIL_LOG_LEVEL_HPP
#define ORVEX_TEST_DETAIL_LOG_LEVEL_HPP

namespace orvex {
namespace unit_test {

enum log_level {
    invalid_log_level = -1,
    log_successful_tests = 0,
    log_test_suites = 1,
    log_messages = 2,
    log_warnings = 3,
    log_all_errors = 4,
    log_cpp_exception_errors = 5,
    log_system_errors = 6,
    log_fatal_errors = 7,
    log_nothing = 8
};

} // namespace unit_test
} // namespace orvex

#endif
