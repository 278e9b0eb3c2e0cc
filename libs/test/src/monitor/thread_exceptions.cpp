// The terminate handler of a run. An exception that leaves a thread's
// function calls std::terminate on that thread; on a thread other than the
// runner's, while a test case that catches system errors runs, the case
// ends with an error that names the exception, and the thread waits for
// ever (it cannot go on, and ending it would end the process). Everywhere
// else the program's own handler runs.
#include "monitor/thread_exceptions.hpp"

#include "threads/thread_checks.hpp"

#include <orvex/test/detail/execution_aborted.hpp>

#include <cstring>
#include <exception>
#include <string>

#include <unistd.h>

namespace orvex {
namespace detail {

namespace {

std::terminate_handler s_program_handler = nullptr;
bool s_taken = false;

// The text of the exception being handled.
std::string escaped_exception_text()
{
    try {
        throw;
    } catch(execution_aborted const&) {
        return "a failed ORVEX_REQUIRE ended a thread of the test case through std::terminate: the thread's "
               "function must let orvex::execution_aborted end it (catch it at its top)";
    } catch(std::exception const& ex) {
        return std::string("uncaught exception in a thread of the test case: ") + ex.what();
    } catch(...) {
        return "uncaught exception in a thread of the test case: unknown type";
    }
}

[[noreturn]] void on_terminate()
{
    if(!on_monitor_thread() && std::current_exception()) {
        unit_test::ut_detail::end_checks_of_ending_thread();
        std::string const text = escaped_exception_text();
        if(end_call_from_another_thread(text.c_str())) {
            for(;;)
                pause();
        }
    }
    std::terminate_handler const program = s_program_handler;
    if(program)
        program();
    std::abort();
}

} // namespace

void take_terminate_handler()
{
    if(s_taken)
        return;
    s_program_handler = std::set_terminate(&on_terminate);
    s_taken = true;
}

void give_back_terminate_handler()
{
    if(!s_taken)
        return;
    std::set_terminate(s_program_handler);
    s_taken = false;
}

} // namespace detail
} // namespace orvex
