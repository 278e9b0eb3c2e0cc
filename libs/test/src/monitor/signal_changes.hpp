// Notices of changes to the signal set-up the monitor keeps installed
// between monitored calls.
#ifndef ORVEX_TEST_MONITOR_SIGNAL_CHANGES_HPP
#define ORVEX_TEST_MONITOR_SIGNAL_CHANGES_HPP

#include <csignal>

#include <signal.h>

namespace orvex {
namespace detail {

// Set when code other than the monitor changes the action of a signal the
// monitor handles, or an alternate signal stack, through the C library; the
// monitor clears it when it installs its own again.
extern volatile sig_atomic_t s_signal_setup_changed;

// The signals the monitor handles, one bit each, set by the monitor before
// it installs a handler.
extern unsigned long long s_monitored_signals;

// Whether the monitor's handlers stand in for the program's own now: they
// are installed and no monitored call runs.
extern volatile sig_atomic_t s_standing_in;

// Between two monitored calls the monitor's handlers stand in for the
// program's own: a change then is a change of the program's own action (or
// alternate stack), which the monitor keeps and puts back after the run.
// These do that and return true, or return false when the change is to be
// made as usual.
bool change_program_action(int sig, struct sigaction const* action, struct sigaction* old_action);
bool change_program_alt_stack(stack_t const* stack, stack_t* old_stack);

// The C library's own functions, which leave s_signal_setup_changed alone.
// This file is built without sanitizer instrumentation: a sanitizer calls
// these definitions while it starts, before its own state is ready.
int real_sigaction(int sig, struct sigaction const* action, struct sigaction* old_action);
int real_sigaltstack(stack_t const* stack, stack_t* old_stack);

} // namespace detail
} // namespace orvex

#endif
