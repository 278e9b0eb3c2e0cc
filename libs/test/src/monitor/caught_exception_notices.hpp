// Where the unit test monitor sends the notices of a test case body that
// ended by an exception, a signal or a time-out: the framework, which runs
// the body, hands the monitor its notices as it is set up.
#ifndef ORVEX_TEST_SRC_MONITOR_CAUGHT_EXCEPTION_NOTICES_HPP
#define ORVEX_TEST_SRC_MONITOR_CAUGHT_EXCEPTION_NOTICES_HPP

namespace orvex {

class execution_exception;

namespace unit_test {
namespace ut_detail {

struct caught_exception_notices {
    // What ended the body, then that the running case was aborted.
    void (*exception_caught)(execution_exception const& ex);
    void (*case_aborted)();
};

// Until it is set, the monitor only classifies the outcome.
void set_caught_exception_notices(caught_exception_notices const& notices);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
