// what() under a terminate handler and fault handlers that jump back here.
#include "exception_text/guarded_what.hpp"

#include <csetjmp>
#include <csignal>
#include <cstring>

#include <cxxabi.h>
#include <setjmp.h>
#include <signal.h>

namespace orvex {
namespace detail {

namespace {

sigjmp_buf s_back_from_what;

enum { jumped_from_terminate = 1, jumped_from_signal = 2 };

[[noreturn]] void terminate_back_from_what()
{
    siglongjmp(s_back_from_what, jumped_from_terminate);
}

extern "C" void signal_back_from_what(int)
{
    siglongjmp(s_back_from_what, jumped_from_signal);
}

int const fault_signals[] = {SIGSEGV, SIGBUS, SIGFPE};
std::size_t const fault_signal_count = sizeof(fault_signals) / sizeof(fault_signals[0]);

} // namespace

what_outcome guarded_what(std::exception const& ex, char const*& text, bool catch_faults)
{
    struct sigaction old_actions[fault_signal_count];
    if(catch_faults) {
        struct sigaction action;
        std::memset(&action, 0, sizeof(action));
        action.sa_handler = &signal_back_from_what;
        sigemptyset(&action.sa_mask);
        for(std::size_t i = 0; i < fault_signal_count; ++i)
            sigaction(fault_signals[i], &action, &old_actions[i]);
    }
    // An exception leaving what() meets its noexcept and calls the handler
    // that was current when it was thrown: this one.
    std::terminate_handler const old_terminate = std::set_terminate(&terminate_back_from_what);

    int const jumped = sigsetjmp(s_back_from_what, 1);
    if(jumped == 0)
        text = ex.what();

    std::set_terminate(old_terminate);
    if(catch_faults) {
        for(std::size_t i = 0; i < fault_signal_count; ++i)
            sigaction(fault_signals[i], &old_actions[i], nullptr);
    }

    switch(jumped) {
    case 0:
        return what_outcome::read;
    case jumped_from_terminate:
        // The runtime took the escaping exception as caught before it called
        // terminate; this ends that handling and frees it.
        abi::__cxa_end_catch();
        return what_outcome::threw;
    default:
        return what_outcome::faulted;
    }
}

} // namespace detail
} // namespace orvex
