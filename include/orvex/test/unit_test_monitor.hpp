// The unit test monitor: runs one test case body under the execution
// monitor and classifies the outcome.
#ifndef ORVEX_TEST_UNIT_TEST_MONITOR_HPP
#define ORVEX_TEST_UNIT_TEST_MONITOR_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/utils/trivial_singleton.hpp>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {

class test_case;

class ORVEX_TEST_API unit_test_monitor_t : public singleton<unit_test_monitor_t>, public execution_monitor {
public:
    enum error_level {
        test_fail = 1,
        test_ok = 0,
        constructor_error = -1,
        unexpected_exception = -2,
        os_exception = -3,
        os_timeout = -4,
        fatal_error = -5,
        destructor_error = -6
    };

    error_level execute_and_translate(test_case const& tc);

    // A critical error abandons the rest of the run.
    static bool is_critical_error(error_level e) { return e <= fatal_error; }

private:
    friend class singleton<unit_test_monitor_t>;
    unit_test_monitor_t() {}
    ~unit_test_monitor_t() {}
};

namespace {
unit_test_monitor_t& unit_test_monitor = unit_test_monitor_t::instance();
}

} // namespace unit_test
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
