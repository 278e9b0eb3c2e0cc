// The unit test monitor: one test case body under the execution monitor.
#include <orvex/test/unit_test_monitor.hpp>

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "monitor/caught_exception_notices.hpp"

namespace orvex {
namespace unit_test {

namespace {

ut_detail::caught_exception_notices s_notices = {nullptr, nullptr};

// Lets a body that returns nothing run as a callback0<int>. It refers to the
// body, which outlives the call.
struct zero_return_wrapper {
    explicit zero_return_wrapper(callback0<ut_detail::unused> const& f) : m_f(f) {}

    int operator()()
    {
        m_f();
        return 0;
    }

    callback0<ut_detail::unused> const& m_f;
};

} // namespace

void ut_detail::set_caught_exception_notices(caught_exception_notices const& notices)
{
    s_notices = notices;
}

unit_test_monitor_t::error_level unit_test_monitor_t::execute_and_translate(test_case const& tc)
{
    try {
        execute(callback0<int>(zero_return_wrapper(tc.test_func())), runtime_config::catch_sys_errors(),
                static_cast<int>(tc.p_timeout.get()));
    } catch(execution_exception const& ex) {
        if(s_notices.exception_caught)
            s_notices.exception_caught(ex);
        if(s_notices.case_aborted)
            s_notices.case_aborted();

        switch(ex.code()) {
        case execution_exception::no_error:
            return test_ok;
        case execution_exception::user_error:
        case execution_exception::cpp_exception_error:
            return unexpected_exception;
        case execution_exception::system_error:
            return os_exception;
        case execution_exception::timeout_error:
            return os_timeout;
        case execution_exception::user_fatal_error:
        case execution_exception::system_fatal_error:
            return fatal_error;
        default:
            return unexpected_exception;
        }
    }

    return test_ok;
}

} // namespace unit_test
} // namespace orvex
