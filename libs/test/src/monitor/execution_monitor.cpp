// The execution monitor: a monitored call returns its result or throws an
// execution_exception, whatever the callable throws or whichever fault
// signal or time-out interrupts it.
#include <orvex/test/execution_monitor.hpp>

#include "context/test_context_text.hpp"
#include "monitor/recovery_watchdog.hpp"
#include "monitor/thread_exceptions.hpp"
#include "threads/thread_checks.hpp"

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "exception_text/exception_name.hpp"
#include "exception_text/guarded_what.hpp"

#include <cxxabi.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

namespace orvex {
namespace detail {

// How a caught signal leaves catch_signals.
class unix_signal_exception {
public:
    unix_signal_exception(execution_exception::error_code ec, unit_test::const_string em)
        : m_error_code(ec), m_error_message(em)
    {}

    execution_exception::error_code error_code() const { return m_error_code; }
    unit_test::const_string error_message() const { return m_error_message; }

private:
    execution_exception::error_code m_error_code;
    unit_test::const_string m_error_message;
};

// One static buffer serves every call.
void report_error(execution_exception::error_code ec, unit_test::const_string msg1, unit_test::const_string msg2)
{
    static char buf[REPORT_ERROR_BUFFER_SIZE];

    buf[0] = '\0';
    std::strncat(buf, msg1.begin(), sizeof(buf) - 1);
    std::strncat(buf, msg2.begin(), sizeof(buf) - 1 - std::strlen(buf));

    throw execution_exception(ec, buf);
}

// A standard exception as the type it was thrown as, ": " and its text; a
// what() that throws or faults is reported instead of ending the process.
// `caught_type_prefix` names the type caught, should the name be empty.
[[noreturn]] void report_std_exception(execution_exception::error_code ec, char const* caught_type_prefix,
                                       std::exception const& ex, bool catch_faults)
{
    std::string const thrown_type_prefix = type_name(typeid(ex)) + ": ";
    char const* const type_prefix = thrown_type_prefix.size() > 2 ? thrown_type_prefix.c_str() : caught_type_prefix;
    char const* text = nullptr;
    what_outcome const outcome = guarded_what(ex, text, catch_faults);
    if(outcome == what_outcome::read)
        report_error(ec, type_prefix, text);

    // The type without its ": ".
    std::string type(type_prefix);
    type.resize(type.size() - 2);
    report_error(ec, type.c_str(), outcome == what_outcome::threw ? " (what() threw)" : " (what() faulted)");
}

// The signals a monitored call handles, each with the error it becomes. The
// fault signals are handled when system errors are caught, the alarm when
// the call has a time limit.
struct handled_signal {
    int number;
    execution_exception::error_code code;
    char const* message;
};

handled_signal const fault_signals[] = {
    {SIGFPE, execution_exception::system_error, "signal: SIGFPE (arithmetic exception)"},
    {SIGTRAP, execution_exception::system_error, "signal: SIGTRAP (perhaps integer divide by zero)"},
    {SIGSEGV, execution_exception::system_fatal_error, "signal: memory access violation"},
    {SIGBUS, execution_exception::system_fatal_error, "signal: memory access violation"},
    {SIGABRT, execution_exception::system_error, "signal: SIGABRT (application abort requested)"},
};
std::size_t const fault_signal_count = sizeof(fault_signals) / sizeof(fault_signals[0]);

handled_signal const timeout_signal
    = {SIGALRM, execution_exception::timeout_error, "signal: SIGALRM (timeout while executing function)"};

// The entry of the table for a signal that ended a monitored call; 0 for a
// failure of another thread.
char const* foreign_failure_text();
handled_signal caught_signal(int number)
{
    if(number == 0)
        return handled_signal{0, execution_exception::system_error, foreign_failure_text()};
    if(number == timeout_signal.number)
        return timeout_signal;
    for(handled_signal const& sig : fault_signals) {
        if(sig.number == number)
            return sig;
    }
    return handled_signal{number, execution_exception::system_error, "signal: unrecognized signal"};
}

namespace {

std::int64_t const nanoseconds_per_second = 1000000000;

pid_t current_thread()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// The thread that runs the monitored calls: signals the monitor handles
// belong to it. 0 before the first call. Its tag, read without a system
// call by the time-out deferral on any thread.
volatile pid_t s_runner_thread = 0;
std::atomic<void const*> s_runner_tag{nullptr};

void const* this_thread_tag()
{
    static thread_local char tag;
    return &tag;
}

void set_runner_thread()
{
    s_runner_thread = current_thread();
    s_runner_tag.store(this_thread_tag(), std::memory_order_relaxed);
}

// True on the runner's thread, and on any thread before the first call.
bool on_runner_thread()
{
    void const* const runner = s_runner_tag.load(std::memory_order_relaxed);
    return !runner || runner == this_thread_tag();
}

// A failure another thread ended the runner's call with (an exception that
// escaped it), and its text.
std::atomic<int> s_foreign_failure{0};
char s_foreign_text[REPORT_ERROR_BUFFER_SIZE];
int const foreign_failure_signal = SIGABRT;

// The innermost monitored call's deferral, null outside monitored calls.
time_out_deferral_state* s_innermost_deferral = nullptr;

// The run's set-up, kept from one test case to the next while a session is
// open: the fault handlers and the alternate stack, installed by the first
// call that catches system errors, and the program's own, which the
// session puts back when it closes.
struct session_setup {
    unsigned depth;
    bool installed;
    // A handler of the program's ran in place of the monitor's since the
    // last call: the next one installs the monitor's again.
    volatile sig_atomic_t displaced;
    struct sigaction program_actions[fault_signal_count];
    stack_t program_alt_stack;
    bool program_alt_stack_saved;
};

session_setup s_session;

// The nearest time limit of the open calls, or 0 when none has one; the
// signal handler reads it.
std::int64_t volatile s_nearest_deadline = 0;

stack_t alternate_signal_stack()
{
    static char stack_memory[64 * 1024];
    stack_t ss;
    ss.ss_sp = stack_memory;
    ss.ss_flags = 0;
    ss.ss_size = sizeof(stack_memory);
    return ss;
}

struct sigaction monitor_action(int flags)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = &execution_monitor_signal_action;
    action.sa_flags = SA_SIGINFO | flags;
    sigemptyset(&action.sa_mask);
    return action;
}

// The fault handlers run on an alternate stack, so that a test which
// overflows its own stack is still reported. `found` (when not null)
// receives the actions and the stack in force before.
void install_fault_handlers(struct sigaction* found, stack_t* found_stack, bool& stack_saved)
{
    stack_t const ss = alternate_signal_stack();
    struct sigaction const action = monitor_action(SA_ONSTACK);
    stack_saved = sigaltstack(&ss, found_stack) == 0 && found_stack;
    for(std::size_t i = 0; i < fault_signal_count; ++i)
        sigaction(fault_signals[i].number, &action, found ? &found[i] : nullptr);
}

void restore_fault_handlers(struct sigaction const* found, stack_t const* found_stack)
{
    for(std::size_t i = 0; i < fault_signal_count; ++i)
        sigaction(fault_signals[i].number, &found[i], nullptr);
    if(found_stack)
        sigaltstack(found_stack, nullptr);
}

void set_real_timer(std::int64_t nanoseconds)
{
    itimerval t;
    std::memset(&t, 0, sizeof(t));
    if(nanoseconds > 0) {
        std::int64_t const microseconds = (nanoseconds + 999) / 1000;
        t.it_value.tv_sec = static_cast<time_t>(microseconds / 1000000);
        t.it_value.tv_usec = static_cast<suseconds_t>(microseconds % 1000000);
    }
    setitimer(ITIMER_REAL, &t, nullptr);
}

std::int64_t timer_nanoseconds(timeval const& t)
{
    return std::int64_t(t.tv_sec) * nanoseconds_per_second + std::int64_t(t.tv_usec) * 1000;
}

// A time-out that could not take effect where it came: it comes again in a
// millisecond.
void resend_time_out_soon()
{
    set_real_timer(1000000);
}

// Whether a time-out that came due is to wait a little: a jump out of a
// destructor that runs while an exception unwinds the stack would leave the
// exception half-handled, and one out of a catch block would leak the
// exception and cut what the block reports (a nested call's failure, for
// one). A time-out waits so for a second at most.
bool handling_an_exception()
{
    if(std::uncaught_exceptions() == 0 && !abi::__cxa_current_exception_type())
        return false;
    std::int64_t const deadline = s_nearest_deadline;
    return deadline == 0 || monotonic_now() - deadline < nanoseconds_per_second;
}

// The nearest of the open calls' limits and the watchdog's deadline, or 0.
std::int64_t nearest_alarm()
{
    std::int64_t target = s_nearest_deadline;
    std::int64_t const watchdog = s_watchdog_deadline;
    if(watchdog != 0 && (target == 0 || watchdog < target))
        target = watchdog;
    return target;
}

} // namespace

void rearm_alarm_timer()
{
    std::int64_t const target = nearest_alarm();
    if(target == 0) {
        set_real_timer(0);
        return;
    }
    std::int64_t const left = target - monotonic_now();
    // Already due: as soon as possible.
    set_real_timer(left > 1000 ? left : 1000);
}

void take_alarm(alarm_setup& found)
{
    struct sigaction const action = monitor_action(0);
    sigaction(timeout_signal.number, &action, &found.action);
    std::int64_t const target = nearest_alarm();
    std::int64_t const left = target - monotonic_now();
    itimerval t;
    std::memset(&t, 0, sizeof(t));
    std::int64_t const microseconds = left > 1000 ? (left + 999) / 1000 : 1;
    t.it_value.tv_sec = static_cast<time_t>(microseconds / 1000000);
    t.it_value.tv_usec = static_cast<suseconds_t>(microseconds % 1000000);
    found.taken_at = monotonic_now();
    setitimer(ITIMER_REAL, &t, &found.timer);
}

void give_back_alarm(alarm_setup const& found)
{
    // The action first: a timer of the program's that came due meanwhile
    // goes off at once, to the program's own action.
    sigaction(timeout_signal.number, &found.action, nullptr);
    itimerval t = found.timer;
    if(t.it_value.tv_sec != 0 || t.it_value.tv_usec != 0) {
        std::int64_t left = timer_nanoseconds(t.it_value) - (monotonic_now() - found.taken_at);
        std::int64_t const microseconds = left > 1000 ? (left + 999) / 1000 : 1;
        t.it_value.tv_sec = static_cast<time_t>(microseconds / 1000000);
        t.it_value.tv_usec = static_cast<suseconds_t>(microseconds % 1000000);
    }
    setitimer(ITIMER_REAL, &t, nullptr);
}

// One scope per monitored call. It is registered, and installs what the
// call needs, only once its jump target is set; it leaves the actions, the
// alternate stack, the signal mask and the real-time timer as it found
// them. A time limit nests: the nearest limit of all open calls holds.
class signal_handler {
public:
    signal_handler(bool catch_system_errors, int timeout);
    ~signal_handler();

    sigjmp_buf& jump_buffer() { return m_sigjmp_buf; }

    // After the jump target is set: the call's body may start.
    void open();
    // After the jump back from the handler: the signal that ended the call.
    handled_signal recovered();

    static signal_handler* active() { return s_active_handler; }

    // From the signal handler, on the runner's thread.
    static void on_signal(int sig, siginfo_t* info);

    // Deferral of time-outs while the library's own code runs.
    void end_deferral();

private:
    signal_handler(signal_handler const&) = delete;
    signal_handler& operator=(signal_handler const&) = delete;

    void take_fault_signals();
    void give_back_fault_signals();
    // Unblocks the signals this scope handles, for a body that runs with
    // them blocked; the closing puts the mask back.
    void unblock_signals();

    [[noreturn]] void jump_for(int sig)
    {
        m_caught_signal = sig;
        siglongjmp(m_sigjmp_buf, sig);
    }

    sigjmp_buf m_sigjmp_buf;
    // Written by the handler, read after the jump: volatile so that the
    // jump cannot leave a stale copy behind.
    volatile sig_atomic_t m_caught_signal;
    // Time-outs are held back while its depth is not 0, and then pending.
    time_out_deferral_state m_deferral;
    volatile sig_atomic_t m_time_out_pending;
    // Jumps back so far: a fault while recovering from one is not probed
    // again.
    volatile sig_atomic_t m_recoveries;

    signal_handler* m_prev_handler;
    bool m_catch_system_errors;
    int m_timeout;
    bool m_open;
    bool m_has_deadline;
    std::int64_t m_prev_nearest_deadline;

    // How the fault handlers were installed: not at all, kept by the
    // session (the call found them in place), or for this call alone.
    enum fault_setup { no_faults, session_faults, own_faults };
    fault_setup m_fault_setup;
    struct sigaction m_found_actions[fault_signal_count];
    stack_t m_found_alt_stack;
    bool m_found_alt_stack_saved;

    bool m_took_alarm;
    alarm_setup m_found_alarm;

    sigset_t m_found_mask;

    // What the body's frames held when it started: the contexts open and
    // the library lock; a jump back lets go of what they took since.
    std::size_t m_context_depth;
    unsigned m_lock_depth;

    static signal_handler* s_active_handler;
    // Open scopes that catch system errors.
    static unsigned s_catching_scopes;
};

signal_handler* signal_handler::s_active_handler = nullptr;
unsigned signal_handler::s_catching_scopes = 0;

signal_handler::signal_handler(bool catch_system_errors, int timeout)
    : m_caught_signal(0), m_deferral(), m_time_out_pending(0), m_recoveries(0), m_prev_handler(nullptr),
      m_catch_system_errors(catch_system_errors), m_timeout(timeout), m_open(false), m_has_deadline(false),
      m_prev_nearest_deadline(0), m_fault_setup(no_faults), m_found_alt_stack_saved(false), m_took_alarm(false),
      m_context_depth(0), m_lock_depth(0)
{}

void signal_handler::open()
{
    m_prev_handler = s_active_handler;
    if(!m_prev_handler && s_session.depth == 0)
        set_runner_thread();
    s_active_handler = this;
    s_innermost_deferral = &m_deferral;
    m_open = true;
    // A failure of another thread that ended an earlier call was reported.
    if(s_foreign_failure.load(std::memory_order_relaxed) == 2)
        s_foreign_failure.store(0, std::memory_order_relaxed);
    m_context_depth = test_tools::tt_detail::context_depth();
    m_lock_depth = unit_test::ut_detail::library_lock_depth();
    if(m_catch_system_errors)
        ++s_catching_scopes;

    // A body starts: the run got back from any recovery.
    disarm_recovery_watchdog();

    unblock_signals();
    if(m_catch_system_errors)
        take_fault_signals();

    // Within a call whose limit has run out, a nested call has no time
    // left at all.
    if(s_nearest_deadline != 0 && s_nearest_deadline <= monotonic_now())
        jump_for(timeout_signal.number);

    if(m_timeout > 0) {
        m_prev_nearest_deadline = s_nearest_deadline;
        std::int64_t const deadline = monotonic_now() + m_timeout * nanoseconds_per_second;
        m_has_deadline = true;
        // An outer limit that is nearer holds.
        if(s_nearest_deadline == 0 || deadline < s_nearest_deadline)
            s_nearest_deadline = deadline;
        // A pending alarm of the program's own waits until the call ends.
        take_alarm(m_found_alarm);
        m_took_alarm = true;
    }
}

void signal_handler::take_fault_signals()
{
    // The outermost call of a session keeps what the session installed:
    // the first one installs it, the others find it in place.
    if(!m_prev_handler && s_session.depth != 0) {
        if(!s_session.installed) {
            install_fault_handlers(s_session.program_actions, &s_session.program_alt_stack,
                                   s_session.program_alt_stack_saved);
            s_session.installed = true;
        } else if(s_session.displaced) {
            install_fault_handlers(nullptr, nullptr, m_found_alt_stack_saved);
        }
        s_session.displaced = 0;
        m_fault_setup = session_faults;
        return;
    }
    install_fault_handlers(m_found_actions, &m_found_alt_stack, m_found_alt_stack_saved);
    m_fault_setup = own_faults;
}

void signal_handler::give_back_fault_signals()
{
    if(m_fault_setup == own_faults) {
        restore_fault_handlers(m_found_actions, m_found_alt_stack_saved ? &m_found_alt_stack : nullptr);
    } else if(m_fault_setup == session_faults) {
        // The call found the session's handlers: whatever the body changed
        // is undone for the next case.
        bool unused;
        install_fault_handlers(nullptr, nullptr, unused);
    }
    m_fault_setup = no_faults;
}

void signal_handler::unblock_signals()
{
#if defined(__GLIBC__)
    // sigsetjmp has just read the mask into the jump buffer; glibc's
    // sigset_t has the layout of the kernel's.
    std::memcpy(&m_found_mask, &m_sigjmp_buf[0].__saved_mask, sizeof(m_found_mask));
#else
    sigprocmask(SIG_SETMASK, nullptr, &m_found_mask);
#endif
    if(!m_catch_system_errors && m_timeout <= 0)
        return;

    sigset_t handled;
    sigemptyset(&handled);
    if(m_catch_system_errors) {
        for(handled_signal const& sig : fault_signals)
            sigaddset(&handled, sig.number);
    }
    if(m_timeout > 0)
        sigaddset(&handled, timeout_signal.number);
    // The usual case, none of them blocked, needs no system call.
    for(int sig = 1; sig < 32; ++sig) {
        if(sigismember(&handled, sig) == 1 && sigismember(&m_found_mask, sig) == 1) {
            sigprocmask(SIG_UNBLOCK, &handled, nullptr);
            return;
        }
    }
}

handled_signal signal_handler::recovered()
{
    // The call is over: a time-out from now on is only noted.
    m_deferral.depth = 1 << 20;
    if(m_has_deadline) {
        m_has_deadline = false;
        s_nearest_deadline = m_prev_nearest_deadline;
    }

    handled_signal const caught = caught_signal(m_caught_signal);
    ++m_recoveries;
    if(m_recoveries == 1) {
        // The watchdog is disarmed when the run is back in an enclosing body.
        for(signal_handler* h = m_prev_handler; h; h = h->m_prev_handler)
            h->m_deferral.work_at_end = 1;
        arm_recovery_watchdog(execution_exception(caught.code, caught.message));
    } else if(m_recoveries > 2)
        // Faults keep coming while the last one is being reported.
        fire_recovery_watchdog();
    unit_test::ut_detail::release_library_lock_to(m_lock_depth);
    test_tools::tt_detail::unwind_context_to(m_context_depth);
    recovery_passed_on();
    return caught;
}

signal_handler::~signal_handler()
{
    if(!m_open)
        return;
    m_deferral.depth = m_deferral.depth + 1;

    // The enclosing call takes any time-out from here on, so none is lost.
    s_active_handler = m_prev_handler;
    s_innermost_deferral = m_prev_handler ? &m_prev_handler->m_deferral : nullptr;
    if(m_catch_system_errors)
        --s_catching_scopes;
    if(m_has_deadline)
        s_nearest_deadline = m_prev_nearest_deadline;

    if(m_took_alarm) {
        // An armed watchdog keeps the alarm, and gives back what this call
        // found when it is disarmed.
        if(s_watchdog_deadline != 0) {
            hand_alarm_to_watchdog(m_found_alarm);
            rearm_alarm_timer();
        } else
            give_back_alarm(m_found_alarm);
    } else if(s_nearest_deadline != 0 && (m_time_out_pending || s_nearest_deadline <= monotonic_now())) {
        // An enclosing limit came due meanwhile (its time-out may have been
        // held back here): it comes at once.
        rearm_alarm_timer();
    }

    give_back_fault_signals();
    sigprocmask(SIG_SETMASK, &m_found_mask, nullptr);

    // Outside a session nothing follows that the watchdog could guard.
    if(s_session.depth == 0 && !s_active_handler)
        disarm_recovery_watchdog();
}

void signal_handler::end_deferral()
{
    m_deferral.work_at_end = 0;
    // Back in this call's body: a nested call's recovery is over.
    disarm_recovery_watchdog();
    if(!m_time_out_pending)
        return;
    m_time_out_pending = 0;
    if(handling_an_exception())
        resend_time_out_soon();
    else
        jump_for(timeout_signal.number);
}

namespace {

// The program's action for a signal that reached the monitor's handler
// with no call to take it: put back, and the signal queued again with its
// own siginfo, so that it acts as it would have without the monitor once
// the handler returns.
void pass_to_program(int sig, siginfo_t* info)
{
    struct sigaction program;
    std::memset(&program, 0, sizeof(program));
    program.sa_handler = SIG_DFL;
    bool known = false;
    if(sig == timeout_signal.number)
        known = watchdog_program_action(program);
    for(std::size_t i = 0; i < fault_signal_count; ++i) {
        if(fault_signals[i].number == sig && s_session.installed) {
            program = s_session.program_actions[i];
            known = true;
        }
    }
    (void)known;
    sigaction(sig, &program, nullptr);
    if(sig != timeout_signal.number)
        s_session.displaced = 1;
    if(!info || syscall(SYS_rt_tgsigqueueinfo, getpid(), current_thread(), sig, info) != 0)
        raise(sig);
}

} // namespace

void signal_handler::on_signal(int sig, siginfo_t* info)
{
    pid_t const runner = s_runner_thread;
    if(runner != 0 && current_thread() != runner) {
        // Another thread: a time-out goes to the runner's thread, and a
        // fault acts as the program's own action would.
        if(sig == timeout_signal.number && nearest_alarm() != 0) {
            forward_time_out(runner);
            return;
        }
        pass_to_program(sig, info);
        return;
    }

    signal_handler* const h = s_active_handler;

    if(sig == timeout_signal.number) {
        note_time_out_taken();
        std::int64_t const watchdog = s_watchdog_deadline;
        if(watchdog != 0 && monotonic_now() >= watchdog && !extend_recovery_watchdog())
            fire_recovery_watchdog();
        if(!h || s_nearest_deadline == 0) {
            if(nearest_alarm() != 0)
                rearm_alarm_timer();
            else
                pass_to_program(sig, info);
            return;
        }
        if(h->m_deferral.depth != 0) {
            h->m_time_out_pending = 1;
            h->m_deferral.work_at_end = 1;
            return;
        }
        if(handling_an_exception()) {
            resend_time_out_soon();
            return;
        }
        h->jump_for(sig);
    }

    if(!h || s_catching_scopes == 0) {
        pass_to_program(sig, info);
        return;
    }
    if(sig == foreign_failure_signal && s_foreign_failure.load(std::memory_order_acquire) == 1) {
        s_foreign_failure.store(2, std::memory_order_relaxed);
        h->jump_for(0);
    }
    h->jump_for(sig);
}

char const* foreign_failure_text()
{
    return s_foreign_text;
}

bool end_call_from_another_thread(char const* text)
{
    pid_t const runner = s_runner_thread;
    if(runner == 0 || !signal_handler::active())
        return false;
    // One at a time; the first one's text stays until it is reported.
    int expected = 0;
    if(!s_foreign_failure.compare_exchange_strong(expected, 1, std::memory_order_relaxed))
        return true;
    std::strncpy(s_foreign_text, text, sizeof(s_foreign_text) - 1);
    s_foreign_text[sizeof(s_foreign_text) - 1] = '\0';
    s_foreign_failure.store(1, std::memory_order_release);
    syscall(SYS_tgkill, getpid(), runner, foreign_failure_signal);
    return true;
}

bool on_monitor_thread()
{
    return on_runner_thread();
}

} // namespace detail

namespace {

// The callable's result, or 0 when it ended with execution_aborted; an
// exception it throws becomes an execution_exception here, within the
// call's scope, so that its what() runs under the call's time limit.
int call_translating(unit_test::callback0<int> const& F, detail::translate_exception_base* translators,
                     bool catch_system_errors)
{
    execution_exception::error_code const cpp_error = execution_exception::cpp_exception_error;
    try {
        return translators ? (*translators)(F) : F();
    } catch(execution_aborted const&) {
        return 0;
    } catch(char const* ex) {
        detail::report_error(cpp_error, "C string: ", ex);
    } catch(std::string const& ex) {
        detail::report_error(cpp_error, "std::string: ", ex.c_str());
    } catch(std::bad_alloc const& ex) {
        detail::report_std_exception(cpp_error, "std::bad_alloc: ", ex, catch_system_errors);
    } catch(std::bad_cast const& ex) {
        detail::report_std_exception(cpp_error, "std::bad_cast: ", ex, catch_system_errors);
    } catch(std::bad_typeid const& ex) {
        detail::report_std_exception(cpp_error, "std::bad_typeid: ", ex, catch_system_errors);
    } catch(std::bad_exception const& ex) {
        detail::report_std_exception(cpp_error, "std::bad_exception: ", ex, catch_system_errors);
    } catch(std::domain_error const& ex) {
        detail::report_std_exception(cpp_error, "std::domain_error: ", ex, catch_system_errors);
    } catch(std::invalid_argument const& ex) {
        detail::report_std_exception(cpp_error, "std::invalid_argument: ", ex, catch_system_errors);
    } catch(std::length_error const& ex) {
        detail::report_std_exception(cpp_error, "std::length_error: ", ex, catch_system_errors);
    } catch(std::out_of_range const& ex) {
        detail::report_std_exception(cpp_error, "std::out_of_range: ", ex, catch_system_errors);
    } catch(std::range_error const& ex) {
        detail::report_std_exception(cpp_error, "std::range_error: ", ex, catch_system_errors);
    } catch(std::overflow_error const& ex) {
        detail::report_std_exception(cpp_error, "std::overflow_error: ", ex, catch_system_errors);
    } catch(std::underflow_error const& ex) {
        detail::report_std_exception(cpp_error, "std::underflow_error: ", ex, catch_system_errors);
    } catch(std::logic_error const& ex) {
        detail::report_std_exception(cpp_error, "std::logic_error: ", ex, catch_system_errors);
    } catch(std::runtime_error const& ex) {
        detail::report_std_exception(cpp_error, "std::runtime_error: ", ex, catch_system_errors);
    } catch(std::exception const& ex) {
        detail::report_std_exception(cpp_error, "std::exception: ", ex, catch_system_errors);
    } catch(execution_exception const&) {
        throw;
    } catch(...) {
        detail::report_error(cpp_error, detail::other_exception_text().c_str(), "");
    }
}

} // namespace

int execution_monitor::catch_signals(unit_test::callback0<int> const& F, bool catch_system_errors, int timeout)
{
    detail::signal_handler scope(catch_system_errors, timeout);

    if(sigsetjmp(scope.jump_buffer(), 1) == 0) {
        // After the jump target exists, so that a signal left pending by
        // an earlier test case lands here.
        scope.open();
        return call_translating(F, m_custom_translators, catch_system_errors);
    }
    detail::handled_signal const caught = scope.recovered();
    throw detail::unix_signal_exception(caught.code, caught.message);
}

int execution_monitor::execute(unit_test::callback0<int> const& F, bool catch_system_errors, int timeout)
{
    // The library's work around a nested call is not cut by the time-out
    // of the call that encloses it.
    detail::time_out_deferral const enclosing_call;

    try {
        return catch_signals(F, catch_system_errors, timeout);
    } catch(detail::unix_signal_exception const& ex) {
        detail::report_error(ex.error_code(), ex.error_message(), "");
    }
}

namespace detail {

monitor_session::monitor_session()
{
    if(s_session.depth++ != 0)
        return;
    if(!signal_handler::active())
        set_runner_thread();
    take_terminate_handler();
}

monitor_session::~monitor_session()
{
    if(--s_session.depth != 0)
        return;
    disarm_recovery_watchdog();
    give_back_terminate_handler();
    unit_test::ut_detail::close_thread_checks();
    if(!s_session.installed)
        return;
    // What the program set after the last case (a listener ending with the
    // run, say) stays; the rest is the program's own again.
    for(std::size_t i = 0; i < fault_signal_count; ++i) {
        struct sigaction current;
        if(sigaction(fault_signals[i].number, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO)
           && current.sa_sigaction == &execution_monitor_signal_action)
            sigaction(fault_signals[i].number, &s_session.program_actions[i], nullptr);
    }
    stack_t current_stack;
    if(s_session.program_alt_stack_saved && sigaltstack(nullptr, &current_stack) == 0
       && current_stack.ss_sp == alternate_signal_stack().ss_sp)
        sigaltstack(&s_session.program_alt_stack, nullptr);
    s_session.installed = false;
    s_session.displaced = 0;
}

time_out_deferral::time_out_deferral() : m_state(nullptr)
{
    if(!on_runner_thread())
        return;
    m_state = s_innermost_deferral;
    if(m_state)
        m_state->depth = m_state->depth + 1;
}

time_out_deferral::~time_out_deferral()
{
    note_progress();
    if(!m_state)
        return;
    m_state->depth = m_state->depth - 1;
    if(m_state->depth == 0 && m_state->work_at_end) {
        if(signal_handler* const h = signal_handler::active())
            h->end_deferral();
    }
}

} // namespace detail

void detect_memory_leak(long)
{}

} // namespace orvex

// Returns to the innermost monitored call, whichever scope installed it.
extern "C" void execution_monitor_signal_handler(int sig)
{
    orvex::detail::signal_handler::on_signal(sig, nullptr);
}

extern "C" void execution_monitor_signal_action(int sig, siginfo_t* info, void*)
{
    // The handler may return to the interrupted code.
    int const saved_errno = errno;
    orvex::detail::signal_handler::on_signal(sig, info);
    errno = saved_errno;
}
