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

// Whether the monitor handles this signal.
bool is_monitored_signal(int sig);

// The C library's own functions, which leave s_signal_setup_changed alone.
int real_sigaction(int sig, struct sigaction const* action, struct sigaction* old_action);
int real_sigaltstack(stack_t const* stack, stack_t* old_stack);

} // namespace detail
} // namespace orvex

#endif
