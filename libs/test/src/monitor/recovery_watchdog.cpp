// The recovery watchdog. It shares the real-time timer and the SIGALRM
// handler with the time limits: arming it needs no thread and no memory, and
// going off needs no lock the interrupted code may hold.
#include "monitor/recovery_watchdog.hpp"

#include <orvex/cstdlib.hpp>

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

stuck_run_reporter s_reporter = nullptr;

// The failure the monitor recovered from, while it has not been passed on.
execution_exception s_unreported(execution_exception::no_error, "");
volatile sig_atomic_t s_has_unreported = 0;

// The thread of the run, which the watchdog's work must run on.
volatile pid_t s_run_thread = 0;

volatile sig_atomic_t s_firing = 0;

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

// An allocation big enough to bypass the per-thread caches, so that it takes
// the allocator's lock; through a volatile pointer, so that it is made.
void* (*volatile s_allocate)(std::size_t) = &std::malloc;
std::size_t const lock_taking_size = 4096;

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

void arm_recovery_watchdog(execution_exception const& unreported)
{
    s_unreported = unreported;
    s_has_unreported = 1;
    s_run_thread = current_thread();
    install_alarm_handler();
    s_watchdog_deadline = monotonic_now() + recovery_watchdog_bound;
    rearm_alarm_timer();

    // SIGALRM may have been blocked by the body when the jump put back the
    // mask of its start.
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);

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
    rearm_alarm_timer();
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

    // A second expiry while the results are written: they are stuck too.
    if(s_firing)
        _exit(orvex::exit_exception_failure);
    s_firing = 1;

    if(!s_reporter)
        write_text("Orvex.Test error: the run made no progress after recovering from a signal and ends here\n");

    // The last chance for the writing below.
    itimerval last_chance;
    std::memset(&last_chance, 0, sizeof(last_chance));
    last_chance.it_value.tv_sec = 2;
    setitimer(ITIMER_REAL, &last_chance, nullptr);
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);

    if(s_reporter)
        s_reporter(s_has_unreported ? &s_unreported : nullptr);
    _exit(orvex::exit_exception_failure);
}

} // namespace detail
} // namespace orvex
