// The recovery watchdog: after the monitor recovered from a signal, ends
// the run with the results so far when it does not get back to a monitored
// body in time (the interrupted code may have left a lock held, such as the
// memory allocator's, which nothing will release).
#ifndef ORVEX_TEST_MONITOR_RECOVERY_WATCHDOG_HPP
#define ORVEX_TEST_MONITOR_RECOVERY_WATCHDOG_HPP

#include <orvex/test/execution_monitor.hpp>

#include <cstdint>

namespace orvex {
namespace detail {

// Nanoseconds of a clock that needs no system call to read and never goes
// back.
std::int64_t monotonic_now();

// The time the watchdog gives the run after a recovery.
std::int64_t const recovery_watchdog_bound = 5 * std::int64_t(1000000000);

// When the watchdog goes off, or 0 while it is not armed.
extern volatile std::int64_t s_watchdog_deadline;

// After a recovery, before anything that may allocate: arms the watchdog,
// with the failure not yet passed on, and makes sure the allocator's lock
// is free (a call that needs it blocks when it is held).
void arm_recovery_watchdog(execution_exception const& unreported);
// The failure is on its way to the framework.
void recovery_passed_on();
// A monitored body starts: the run is making progress again.
void disarm_recovery_watchdog();

// From the SIGALRM handler once the deadline has passed: writes what it can
// and ends the process with exit code 200.
[[noreturn]] void fire_recovery_watchdog();

// Provided by the monitor: sets the real-time timer to the nearest of the
// open calls' time limits and the watchdog, and installs the monitor's
// SIGALRM handler.
void rearm_alarm_timer();
void install_alarm_handler();

} // namespace detail
} // namespace orvex

#endif
