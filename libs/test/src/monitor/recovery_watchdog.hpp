// The recovery watchdog: after the monitor recovered from a signal, ends
// the run with the results so far when it makes no progress for a while
// (the interrupted code may have left a lock held, such as the memory
// allocator's, which nothing will release). Progress is any log entry or
// the next monitored body. Also the real-time timer and the SIGALRM action,
// which the watchdog shares with the time limits.
#ifndef ORVEX_TEST_MONITOR_RECOVERY_WATCHDOG_HPP
#define ORVEX_TEST_MONITOR_RECOVERY_WATCHDOG_HPP

#include <orvex/test/execution_monitor.hpp>

#include <cstdint>

#include <signal.h>
#include <sys/time.h>

namespace orvex {
namespace detail {

// Nanoseconds of a clock that needs no system call to read and never goes
// back.
std::int64_t monotonic_now();

// When the watchdog goes off, or 0 while it is not armed.
extern volatile std::int64_t s_watchdog_deadline;

// After a recovery, before anything that may allocate: arms the watchdog,
// with the failure not yet passed on, and makes sure the allocator's lock
// is free (a call that needs it blocks when it is held).
void arm_recovery_watchdog(execution_exception const& unreported);
// The failure is on its way to the framework.
void recovery_passed_on();
// A monitored body starts: the run is making progress again. Gives back
// the SIGALRM action and the timer the watchdog found.
void disarm_recovery_watchdog();
// A log entry was written, on any thread: the run makes progress.
void note_progress();
// From the SIGALRM handler once the deadline has passed: true, with the
// deadline moved on, when the run made progress since the watchdog last
// looked.
bool extend_recovery_watchdog();

// From the SIGALRM handler once the deadline has passed and no progress was
// made: writes what it can and ends the process with exit code 200.
[[noreturn]] void fire_recovery_watchdog();

// The SIGALRM action and the real-time timer as a call (or the watchdog)
// found them, with the time it found them.
struct alarm_setup {
    struct sigaction action;
    itimerval timer;
    std::int64_t taken_at;
};

// Installs the monitor's SIGALRM action and sets the timer to the nearest of
// the open calls' limits and the watchdog's deadline, keeping what was in
// force in `found`.
void take_alarm(alarm_setup& found);
// Puts back what take_alarm found, the timer for what is left of it.
void give_back_alarm(alarm_setup const& found);
// Sets the real-time timer to the nearest of the limits and the watchdog.
void rearm_alarm_timer();
// A call that took the alarm ends while the watchdog is armed: the watchdog
// gives back what the call found when it is disarmed.
void hand_alarm_to_watchdog(alarm_setup const& found);
// The SIGALRM action the watchdog found, when it holds the alarm.
bool watchdog_program_action(struct sigaction& action);

// A time-out reached another thread: it is sent to the runner's thread. When
// it has not reached it after the watchdog's bound (the runner keeps
// SIGALRM blocked), the run ends here with the results so far.
void forward_time_out(int runner_thread);
// The runner's thread took a time-out.
void note_time_out_taken();

} // namespace detail
} // namespace orvex

#endif
