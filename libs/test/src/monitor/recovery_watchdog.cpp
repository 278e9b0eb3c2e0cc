// The recovery watchdog. It shares the real-time timer and the SIGALRM
// handler with the time limits: arming it needs no thread and no memory, and
// going off needs no lock the interrupted code may hold.
#include "monitor/recovery_watchdog.hpp"

#include "threads/thread_checks.hpp"

#include <orvex/cstdlib.hpp>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

namespace orvex {
namespace detail {

volatile std::int64_t s_watchdog_deadline = 0;

namespace {

// The time the watchdog gives the run without progress.
std::int64_t const default_watchdog_bound = 5 * std::int64_t(1000000000);
std::int64_t volatile s_watchdog_bound = default_watchdog_bound;

stuck_run_reporter s_reporter = nullptr;

// The failure the monitor recovered from, while it has not been passed on.
execution_exception s_unreported(execution_exception::no_error, "");
volatile sig_atomic_t s_has_unreported = 0;

// The thread of the run, which the watchdog's work must run on.
volatile pid_t s_run_thread = 0;

volatile sig_atomic_t s_firing = 0;

// The log entries written so far, from any thread, and their count when the
// watchdog last looked.
std::atomic<unsigned long> s_progress{0};
unsigned long s_progress_seen = 0;

// What the watchdog found when it took the alarm.
alarm_setup s_found_alarm;
bool s_holds_alarm = false;

// A time-out sent on to the runner's thread and not yet taken there.
std::int64_t volatile s_forwarded_at = 0;

pid_t current_thread()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

void write_text(char const* text)
{
    std::size_t left = std::strlen(text);
    while(left > 0) {
        ssize_t const written = write(2, text, left);
        if(written <= 0)
            return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void unblock_alarm()
{
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);
}

// An allocation big enough to bypass the per-thread caches, so that it takes
// the allocator's lock; through a volatile pointer, so that it is made.
void* (*volatile s_allocate)(std::size_t) = &std::malloc;
std::size_t const lock_taking_size = 4096;

// Writes the results so far through the framework's reporter and ends the
// process; without a reporter it writes only "Orvex.Test error: ", the
// reason and " and ends here".
[[noreturn]] void end_stuck_run(char const* reason, execution_exception const* unreported)
{
    // A second expiry while the results are written: they are stuck too.
    if(s_firing)
        _exit(orvex::exit_exception_failure);
    s_firing = 1;

    if(!s_reporter) {
        write_text("Orvex.Test error: ");
        write_text(reason);
        write_text(" and ends here\n");
    }

    // The last chance for the writing below.
    itimerval last_chance;
    std::memset(&last_chance, 0, sizeof(last_chance));
    last_chance.it_value.tv_sec = 2;
    setitimer(ITIMER_REAL, &last_chance, nullptr);
    unblock_alarm();

    if(s_reporter) {
        // The state the reporter reads was last written under the lock; on
        // another thread than the runner's this waits for it, and the last
        // chance above bounds the wait.
        unit_test::ut_detail::library_lock const lock;
        s_reporter(unreported, reason);
    }
    _exit(orvex::exit_exception_failure);
}

} // namespace

std::int64_t monotonic_now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void set_stuck_run_reporter(stuck_run_reporter reporter)
{
    s_reporter = reporter;
}

void set_recovery_watchdog_bound(long milliseconds)
{
    s_watchdog_bound = milliseconds > 0 ? std::int64_t(milliseconds) * 1000000 : default_watchdog_bound;
}

void note_progress()
{
    s_progress.fetch_add(1, std::memory_order_relaxed);
}

void arm_recovery_watchdog(execution_exception const& unreported)
{
    s_unreported = unreported;
    s_has_unreported = 1;
    s_run_thread = current_thread();
    s_progress_seen = s_progress.load(std::memory_order_relaxed);
    s_watchdog_deadline = monotonic_now() + s_watchdog_bound;
    if(!s_holds_alarm) {
        take_alarm(s_found_alarm);
        s_holds_alarm = true;
    } else
        rearm_alarm_timer();

    // SIGALRM may have been blocked by the body when the jump put back the
    // mask of its start.
    unblock_alarm();

    std::free(s_allocate(lock_taking_size));
}

void recovery_passed_on()
{
    s_has_unreported = 0;
}

void disarm_recovery_watchdog()
{
    if(s_watchdog_deadline == 0)
        return;
    s_watchdog_deadline = 0;
    s_has_unreported = 0;
    if(s_holds_alarm) {
        s_holds_alarm = false;
        give_back_alarm(s_found_alarm);
    } else
        rearm_alarm_timer();
}

void hand_alarm_to_watchdog(alarm_setup const& found)
{
    s_found_alarm = found;
    s_holds_alarm = true;
}

bool watchdog_program_action(struct sigaction& action)
{
    if(!s_holds_alarm)
        return false;
    action = s_found_alarm.action;
    return true;
}

bool extend_recovery_watchdog()
{
    unsigned long const progress = s_progress.load(std::memory_order_relaxed);
    if(progress == s_progress_seen)
        return false;
    s_progress_seen = progress;
    s_watchdog_deadline = monotonic_now() + s_watchdog_bound;
    rearm_alarm_timer();
    return true;
}

void fire_recovery_watchdog()
{
    // The run's thread does the work: it holds whatever the interrupted code
    // took, and the locks of the C library's streams can be taken again by
    // the thread that holds them.
    pid_t const run_thread = s_run_thread;
    if(run_thread != 0 && current_thread() != run_thread) {
        syscall(SYS_tgkill, getpid(), run_thread, SIGALRM);
        for(;;)
            pause();
    }
    end_stuck_run("the run made no progress after recovering from a signal",
                  s_has_unreported ? &s_unreported : nullptr);
}

void forward_time_out(int runner_thread)
{
    std::int64_t const now = monotonic_now();
    std::int64_t const forwarded = s_forwarded_at;
    if(forwarded == 0)
        s_forwarded_at = now;
    else if(now - forwarded >= s_watchdog_bound) {
        static execution_exception const time_out(execution_exception::timeout_error,
                                                  "signal: SIGALRM (timeout while executing function)");
        end_stuck_run("a time-out could not reach the thread that runs the tests, which keeps SIGALRM blocked",
                      &time_out);
    }
    syscall(SYS_tgkill, getpid(), runner_thread, SIGALRM);
    // Looked at again after a while, in case the runner keeps it blocked.
    itimerval again;
    std::memset(&again, 0, sizeof(again));
    again.it_value.tv_usec = 100000;
    setitimer(ITIMER_REAL, &again, nullptr);
}

void note_time_out_taken()
{
    s_forwarded_at = 0;
}

} // namespace detail
} // namespace orvex
