// The execution monitor: runs one callable and turns every exception, fault
// signal and time-out into an execution_exception.
#ifndef ORVEX_TEST_EXECUTION_MONITOR_HPP
#define ORVEX_TEST_EXECUTION_MONITOR_HPP

#include <orvex/test/detail/execution_aborted.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/callback.hpp>

#include <csignal>
#include <cstddef>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {

// What went wrong in a monitored call: a code and a one-line text. The text
// is not owned; it stays valid until the monitor reports its next failure.
class ORVEX_TEST_API execution_exception {
public:
    enum error_code {
        no_error = 0,
        user_error = 200,
        cpp_exception_error = 205,
        system_error = 210,
        timeout_error = 215,
        user_fatal_error = 220,
        system_fatal_error = 225
    };

    execution_exception(error_code ec_, unit_test::const_string what_msg_) : m_error_code(ec_), m_what(what_msg_) {}

    error_code code() const { return m_error_code; }
    unit_test::const_string what() const { return m_what; }

private:
    error_code m_error_code;
    unit_test::const_string m_what;
};

namespace detail {

// Size in characters, terminator included, of the one buffer that holds the
// text of the last reported failure.
std::size_t const REPORT_ERROR_BUFFER_SIZE = 512;

// Throws an execution_exception whose text is msg1 followed by msg2, cut to
// REPORT_ERROR_BUFFER_SIZE - 1 characters. Each part is read up to its first
// terminator; the text stays valid until the next call.
[[noreturn]] void report_error(execution_exception::error_code ec, unit_test::const_string msg1,
                               unit_test::const_string msg2);

// Head of an optional chain of exception translators around the callable.
class translate_exception_base {
public:
    virtual ~translate_exception_base() {}
    virtual int operator()(unit_test::callback0<int> const& F) = 0;
};

} // namespace detail

class ORVEX_TEST_API execution_monitor {
public:
    execution_monitor() : m_custom_translators(nullptr) {}
    ~execution_monitor() { delete m_custom_translators; }

    // F's result, or 0 when F ended with execution_aborted; any other way
    // out is an execution_exception. A timeout of 0 or less sets no limit.
    int execute(unit_test::callback0<int> const& F, bool catch_system_errors = true, int timeout = 0);

private:
    int catch_signals(unit_test::callback0<int> const& F, bool catch_system_errors, int timeout);

    execution_monitor(execution_monitor const&) = delete;
    execution_monitor& operator=(execution_monitor const&) = delete;

    detail::translate_exception_base* m_custom_translators; // owned
};

namespace detail {

// Keeps the monitor's fault handlers and alternate stack installed from one
// test case to the next while it lives, on the thread that opens it,
// instead of installing and removing them around every case: the outermost
// monitored call of a session finds them in place (the first one installs
// them) and leaves them so, putting them back when its body changed them.
// The last session to close puts back the program's own. Nested sessions
// share the outermost one.
class monitor_session {
public:
    monitor_session();
    ~monitor_session();

private:
    monitor_session(monitor_session const&) = delete;
    monitor_session& operator=(monitor_session const&) = delete;
};

// The time-out deferral of the innermost monitored call.
struct time_out_deferral_state {
    volatile sig_atomic_t depth;
    // Set when the deferral's end has work: a time-out waits, or the
    // recovery watchdog is to be disarmed.
    volatile sig_atomic_t work_at_end;
};

// While one lives on the thread of the monitored calls, a time-out does not
// interrupt the code that runs but takes effect when the last one ends; a
// fault is still caught at once. The library's own writes and bookkeeping
// run under one, so that a time-out never cuts a log entry or leaves the
// run's state half-updated. Within a monitored call the deferral ends where
// the call's body runs. On any other thread it does nothing but count as
// the run's progress for the recovery watchdog.
class time_out_deferral {
public:
    time_out_deferral();
    ~time_out_deferral();

private:
    time_out_deferral(time_out_deferral const&) = delete;
    time_out_deferral& operator=(time_out_deferral const&) = delete;

    time_out_deferral_state* m_state;
};

// The time the recovery watchdog gives a run that makes no progress after a
// recovered signal, in milliseconds; 0 or less restores the default, 5000.
// For tests of the watchdog.
ORVEX_TEST_API void set_recovery_watchdog_bound(long milliseconds);

// Called by the recovery watchdog when the run makes no progress after the
// monitor recovered from a signal (or when a time-out cannot reach the
// thread of the run), in a signal handler: writes what it can of the
// results, with `unreported` the failure the monitor had not yet passed on
// (or null) and `reason` what happened, as in "the run made no progress
// after recovering from a signal". The process ends right after.
typedef void (*stuck_run_reporter)(execution_exception const* unreported, char const* reason);
void set_stuck_run_reporter(stuck_run_reporter reporter);

} // namespace detail

// Accepted and ignored: this platform has no debugging allocator to drive.
ORVEX_TEST_API void detect_memory_leak(long mem_leak_alloc_num);

} // namespace orvex

// The action the monitor installs (SA_SIGINFO) for every signal a monitored
// call catches: jumps back into the innermost monitored call, whichever call
// installed it. A signal with no call to take it, or a fault on a thread
// other than the one that runs the monitored calls, goes to the action the
// monitor found, with its own siginfo; a time-out that reaches another
// thread goes to that one.
extern "C" ORVEX_TEST_API void execution_monitor_signal_action(int sig, siginfo_t* info, void* context);
// The same without a siginfo.
extern "C" ORVEX_TEST_API void execution_monitor_signal_handler(int sig);

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
