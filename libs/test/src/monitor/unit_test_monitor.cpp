// The unit test monitor: one test case body under the execution monitor.
#include <orvex/test/unit_test_monitor.hpp>

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>

namespace orvex {
namespace unit_test {

namespace {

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

unit_test_monitor_t::error_level unit_test_monitor_t::execute_and_translate(test_case const& tc)
{
    try {
        execute(callback0<int>(zero_return_wrapper(tc.test_func())), runtime_config::catch_sys_errors(),
                static_cast<int>(tc.p_timeout.get()));
    } catch(execution_exception const& ex) {
        framework::exception_caught(ex);
        framework::test_unit_aborted();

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
