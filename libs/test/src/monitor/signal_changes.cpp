// The library's definitions of the C library's functions that change signal
// actions and the alternate stack: each notes the change for the monitor and
// calls the C library's own. A test body that installs its own handlers
// thereby makes the next monitored call install the monitor's again, while
// calls that follow an untouched one need no system call to find them in
// place.
#include "monitor/signal_changes.hpp"

#include <orvex/test/detail/export.hpp>

#include <cstring>

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

// The C library's sigaction under its second name, which this library does
// not define.
extern "C" int __sigaction(int sig, struct sigaction const* action, struct sigaction* old_action) noexcept;

namespace orvex {
namespace detail {

volatile sig_atomic_t s_signal_setup_changed = 0;
volatile sig_atomic_t s_standing_in = 0;
unsigned long long s_monitored_signals = 0;

namespace {

typedef void (*handler_type)(int);
typedef handler_type (*signal_function)(int, handler_type);

// The next definition of a function after this library's, found once. Found
// before main runs (below), so that a call from a signal handler does not
// have to look it up.
template<typename Function>
Function next_definition(Function& cached, char const* name)
{
    if(!cached)
        cached = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
    return cached;
}

signal_function s_signal, s_bsd_signal, s_sysv_signal, s_sigset;

__attribute__((constructor)) void find_next_definitions()
{
    next_definition(s_signal, "signal");
    next_definition(s_bsd_signal, "bsd_signal");
    next_definition(s_sysv_signal, "sysv_signal");
    next_definition(s_sigset, "sigset");
}

void note_action_change(int sig)
{
    if(sig > 0 && sig < 64 && (s_monitored_signals & (1ULL << sig)) != 0)
        s_signal_setup_changed = 1;
}

// signal() and its kin, as the C library sets them up, when the change is
// one of the program's own actions.
bool change_program_handler(int sig, handler_type handler, int flags, bool mask_itself, handler_type& previous)
{
    struct sigaction action, old_action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    if(mask_itself)
        sigaddset(&action.sa_mask, sig);
    if(!s_standing_in || !change_program_action(sig, &action, &old_action))
        return false;
    previous = old_action.sa_handler;
    return true;
}

handler_type forward_signal(signal_function& cached, char const* name, int sig, handler_type handler)
{
    note_action_change(sig);
    signal_function const next = next_definition(cached, name);
    return next ? next(sig, handler) : SIG_ERR;
}

} // namespace

int real_sigaction(int sig, struct sigaction const* action, struct sigaction* old_action)
{
    return __sigaction(sig, action, old_action);
}

// The C library's sigaltstack is the system call itself.
int real_sigaltstack(stack_t const* stack, stack_t* old_stack)
{
    return static_cast<int>(syscall(SYS_sigaltstack, stack, old_stack));
}

} // namespace detail
} // namespace orvex

#define ORVEX_INTERPOSED extern "C" ORVEX_TEST_API

using orvex::detail::handler_type;

ORVEX_INTERPOSED int sigaction(int sig, struct sigaction const* action, struct sigaction* old_action) noexcept
{
    if(orvex::detail::s_standing_in && orvex::detail::change_program_action(sig, action, old_action))
        return 0;
    if(action)
        orvex::detail::note_action_change(sig);
    return __sigaction(sig, action, old_action);
}

ORVEX_INTERPOSED handler_type signal(int sig, handler_type handler) noexcept
{
    handler_type previous;
    if(orvex::detail::change_program_handler(sig, handler, SA_RESTART, true, previous))
        return previous;
    return orvex::detail::forward_signal(orvex::detail::s_signal, "signal", sig, handler);
}

ORVEX_INTERPOSED handler_type bsd_signal(int sig, handler_type handler) noexcept
{
    handler_type previous;
    if(orvex::detail::change_program_handler(sig, handler, SA_RESTART, true, previous))
        return previous;
    return orvex::detail::forward_signal(orvex::detail::s_bsd_signal, "bsd_signal", sig, handler);
}

ORVEX_INTERPOSED handler_type sysv_signal(int sig, handler_type handler) noexcept
{
    handler_type previous;
    if(orvex::detail::change_program_handler(sig, handler, static_cast<int>(SA_RESETHAND | SA_NODEFER), false,
                                             previous))
        return previous;
    return orvex::detail::forward_signal(orvex::detail::s_sysv_signal, "sysv_signal", sig, handler);
}

ORVEX_INTERPOSED handler_type sigset(int sig, handler_type handler) noexcept
{
    return orvex::detail::forward_signal(orvex::detail::s_sigset, "sigset", sig, handler);
}

ORVEX_INTERPOSED int sigaltstack(stack_t const* stack, stack_t* old_stack) noexcept
{
    if(orvex::detail::s_standing_in && orvex::detail::change_program_alt_stack(stack, old_stack))
        return 0;
    if(stack)
        orvex::detail::s_signal_setup_changed = 1;
    return orvex::detail::real_sigaltstack(stack, old_stack);
}
