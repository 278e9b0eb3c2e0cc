// The execution monitor: a monitored call returns its result or throws an
// execution_exception, whatever the callable throws or whichever fault
// signal or time-out interrupts it.
#include <orvex/test/execution_monitor.hpp>

#include "monitor/recovery_watchdog.hpp"
#include "monitor/signal_changes.hpp"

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

#include <setjmp.h>
#include <signal.h>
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

// The entry of the table for a signal that ended a monitored call.
handled_signal caught_signal(int number)
{
    if(number == timeout_signal.number)
        return timeout_signal;
    for(handled_signal const& sig : fault_signals) {
        if(sig.number == number)
            return sig;
    }
    return handled_signal{number, execution_exception::system_error, "signal: unrecognized signal"};
}

// The bits of s_monitored_signals.
unsigned long long monitored_signal_bits()
{
    unsigned long long bits = 1ULL << timeout_signal.number;
    for(handled_signal const& handled : fault_signals)
        bits |= 1ULL << handled.number;
    return bits;
}

namespace {

std::int64_t const nanoseconds_per_second = 1000000000;

// What the monitor has installed, for the whole process: its handlers stay
// from one monitored call to the next while a session or a call holds them,
// and the program's own come back when the last holder lets go.
struct installed_setup {
    bool faults; // the fault handlers and the alternate stack
    bool alarm;  // the SIGALRM handler
    struct sigaction program_fault_actions[fault_signal_count];
    struct sigaction program_alarm_action;
    stack_t program_alt_stack;
    bool program_alt_stack_saved;
    unsigned holders;
    unsigned sessions;
};

installed_setup s_setup;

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
    action.sa_handler = &execution_monitor_signal_handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    return action;
}

// The fault handlers run on an alternate stack, so that a test which
// overflows its own stack is still reported.
void install_fault_handlers()
{
    s_monitored_signals = monitored_signal_bits();
    stack_t const ss = alternate_signal_stack();
    struct sigaction const action = monitor_action(SA_ONSTACK);
    bool const first = !s_setup.faults;
    if(first)
        s_setup.program_alt_stack_saved = real_sigaltstack(&ss, &s_setup.program_alt_stack) == 0;
    else
        real_sigaltstack(&ss, nullptr);
    for(std::size_t i = 0; i < fault_signal_count; ++i)
        real_sigaction(fault_signals[i].number, &action, first ? &s_setup.program_fault_actions[i] : nullptr);
    s_setup.faults = true;
}

void install_timeout_handler()
{
    s_monitored_signals = monitored_signal_bits();
    struct sigaction const action = monitor_action(0);
    real_sigaction(timeout_signal.number, &action, s_setup.alarm ? nullptr : &s_setup.program_alarm_action);
    s_setup.alarm = true;
}

// Brings the installation up to what a call needs; a change made since the
// last call (by a body, a handler or another thread) is undone first.
void prepare_setup(bool faults, bool alarm)
{
    if(s_signal_setup_changed) {
        s_signal_setup_changed = 0;
        if(s_setup.faults)
            install_fault_handlers();
        if(s_setup.alarm)
            install_timeout_handler();
    }
    if(faults && !s_setup.faults)
        install_fault_handlers();
    if(alarm && !s_setup.alarm)
        install_timeout_handler();
}

void uninstall_setup()
{
    if(s_setup.faults) {
        for(std::size_t i = 0; i < fault_signal_count; ++i)
            real_sigaction(fault_signals[i].number, &s_setup.program_fault_actions[i], nullptr);
        if(s_setup.program_alt_stack_saved)
            real_sigaltstack(&s_setup.program_alt_stack, nullptr);
        s_setup.faults = false;
    }
    // An armed watchdog still needs the handler.
    if(s_setup.alarm && s_watchdog_deadline == 0) {
        real_sigaction(timeout_signal.number, &s_setup.program_alarm_action, nullptr);
        s_setup.alarm = false;
    }
}

void hold_setup()
{
    ++s_setup.holders;
}

void release_setup()
{
    if(--s_setup.holders == 0)
        uninstall_setup();
}

// The program's action of a signal the monitor's handler received but has
// no call to return to: put back, and the signal sent again, so that it
// acts as it would have without the monitor once the handler returns.
void pass_to_program(int sig)
{
    struct sigaction program;
    std::memset(&program, 0, sizeof(program));
    program.sa_handler = SIG_DFL;
    if(sig == timeout_signal.number && s_setup.alarm)
        program = s_setup.program_alarm_action;
    for(std::size_t i = 0; i < fault_signal_count; ++i) {
        if(fault_signals[i].number == sig && s_setup.faults)
            program = s_setup.program_fault_actions[i];
    }
    real_sigaction(sig, &program, nullptr);
    s_signal_setup_changed = 1;
    raise(sig);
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

// A time-out that could not take effect where it came: it comes again in a
// millisecond.
void resend_time_out_soon()
{
    set_real_timer(1000000);
}

} // namespace

void rearm_alarm_timer()
{
    std::int64_t target = s_nearest_deadline;
    std::int64_t const watchdog = s_watchdog_deadline;
    if(watchdog != 0 && (target == 0 || watchdog < target))
        target = watchdog;
    if(target == 0) {
        set_real_timer(0);
        return;
    }
    std::int64_t const left = target - monotonic_now();
    // Already due: as soon as possible.
    set_real_timer(left > 1000 ? left : 1000);
}

void install_alarm_handler()
{
    if(!s_setup.alarm || s_signal_setup_changed)
        install_timeout_handler();
}

// One scope per monitored call. It is registered, and installs what the
// call needs, only once its jump target is set; a time limit is armed last
// and nests: the nearest limit of all open calls holds, and an outer one is
// armed again for what is left of it when an inner call ends.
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

    // From the signal handler.
    static void on_signal(int sig);

    // Deferral of time-outs while the library's own code runs.
    void end_deferral();

private:
    signal_handler(signal_handler const&) = delete;
    signal_handler& operator=(signal_handler const&) = delete;

    // Unblocks the signals this scope handles, for a body that runs after a
    // test case which left them blocked; the closing puts the mask back.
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

    sigset_t m_old_mask;
    bool m_mask_changed;

    static signal_handler* s_active_handler;
    // Open scopes that catch system errors.
    static unsigned s_catching_scopes;
};

signal_handler* signal_handler::s_active_handler = nullptr;
unsigned signal_handler::s_catching_scopes = 0;

signal_handler::signal_handler(bool catch_system_errors, int timeout)
    : m_caught_signal(0), m_deferral(), m_time_out_pending(0), m_recoveries(0), m_prev_handler(nullptr),
      m_catch_system_errors(catch_system_errors), m_timeout(timeout), m_open(false), m_has_deadline(false),
      m_prev_nearest_deadline(0), m_mask_changed(false)
{}

void signal_handler::open()
{
    m_prev_handler = s_active_handler;
    s_active_handler = this;
    s_innermost_deferral = &m_deferral;
    m_open = true;
    if(m_catch_system_errors)
        ++s_catching_scopes;

    s_standing_in = 0;
    hold_setup();
    prepare_setup(m_catch_system_errors, m_timeout > 0);
    unblock_signals();

    // A body starts: the run got back from any recovery.
    disarm_recovery_watchdog();

    // Within a call whose limit has run out, a nested call has no time
    // left at all.
    if(s_nearest_deadline != 0 && s_nearest_deadline <= monotonic_now())
        jump_for(timeout_signal.number);

    if(m_timeout > 0) {
        m_prev_nearest_deadline = s_nearest_deadline;
        std::int64_t const deadline = monotonic_now() + m_timeout * nanoseconds_per_second;
        m_has_deadline = true;
        // An outer limit that is nearer holds; a pending alarm of the
        // program's own is replaced.
        if(s_nearest_deadline == 0 || deadline < s_nearest_deadline) {
            s_nearest_deadline = deadline;
            rearm_alarm_timer();
        }
    }
}

void signal_handler::unblock_signals()
{
    if(!m_catch_system_errors && m_timeout <= 0)
        return;

#if defined(__GLIBC__)
    // sigsetjmp has just read the mask into the jump buffer: the usual case,
    // none of these signals blocked, needs no further system call. They are
    // all below 32, in the first word of glibc's set.
    unsigned long handled_bits = m_timeout > 0 ? 1UL << (timeout_signal.number - 1) : 0;
    if(m_catch_system_errors) {
        for(handled_signal const& sig : fault_signals)
            handled_bits |= 1UL << (sig.number - 1);
    }
    if((m_sigjmp_buf[0].__saved_mask.__val[0] & handled_bits) == 0)
        return;
#endif

    sigset_t handled;
    sigemptyset(&handled);
    if(m_catch_system_errors) {
        for(handled_signal const& sig : fault_signals)
            sigaddset(&handled, sig.number);
    }
    if(m_timeout > 0)
        sigaddset(&handled, timeout_signal.number);

    // The mask is put back on closing only when it changed here.
    if(sigprocmask(SIG_UNBLOCK, &handled, &m_old_mask) != 0)
        return;
    for(int sig = 1; sig < NSIG; ++sig) {
        if(sigismember(&handled, sig) == 1 && sigismember(&m_old_mask, sig) == 1)
            m_mask_changed = true;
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
    recovery_passed_on();
    return caught;
}

signal_handler::~signal_handler()
{
    if(!m_open)
        return;
    m_deferral.depth = m_deferral.depth + 1;

    // An outer limit is armed again for what is left of it; one that came
    // due meanwhile (its time-out may have been held back here) comes at
    // once.
    // The enclosing call takes any time-out from here on, so none is lost.
    s_active_handler = m_prev_handler;
    s_innermost_deferral = m_prev_handler ? &m_prev_handler->m_deferral : nullptr;
    if(m_catch_system_errors)
        --s_catching_scopes;
    if(m_has_deadline) {
        s_nearest_deadline = m_prev_nearest_deadline;
        rearm_alarm_timer();
    } else if(s_nearest_deadline != 0 && (m_time_out_pending || s_nearest_deadline <= monotonic_now())) {
        rearm_alarm_timer();
    }

    if(m_mask_changed)
        sigprocmask(SIG_SETMASK, &m_old_mask, nullptr);

    // Outside a session nothing follows that the watchdog could guard.
    if(s_setup.sessions == 0)
        disarm_recovery_watchdog();
    release_setup();
    s_standing_in = !s_active_handler && (s_setup.faults || s_setup.alarm);
}

void signal_handler::end_deferral()
{
    m_deferral.work_at_end = 0;
    // Back in this call's body: a nested call's recovery is over.
    disarm_recovery_watchdog();
    if(!m_time_out_pending)
        return;
    m_time_out_pending = 0;
    // A jump out of a destructor that runs while an exception unwinds the
    // stack would leave the exception half-handled.
    if(std::uncaught_exceptions() > 0)
        resend_time_out_soon();
    else
        jump_for(timeout_signal.number);
}

void signal_handler::on_signal(int sig)
{
    signal_handler* const h = s_active_handler;

    if(sig == timeout_signal.number) {
        std::int64_t const watchdog = s_watchdog_deadline;
        if(watchdog != 0 && monotonic_now() >= watchdog)
            fire_recovery_watchdog();
        if(!h || s_nearest_deadline == 0) {
            if(watchdog != 0)
                rearm_alarm_timer();
            else
                pass_to_program(sig);
            return;
        }
        if(h->m_deferral.depth != 0) {
            h->m_time_out_pending = 1;
            h->m_deferral.work_at_end = 1;
            return;
        }
        h->jump_for(sig);
    }

    if(!h || s_catching_scopes == 0) {
        pass_to_program(sig);
        return;
    }
    h->jump_for(sig);
}

} // namespace detail

int execution_monitor::catch_signals(unit_test::callback0<int> const& F, bool catch_system_errors, int timeout)
{
    detail::signal_handler scope(catch_system_errors, timeout);

    if(sigsetjmp(scope.jump_buffer(), 1) == 0) {
        // After the jump target exists, so that a signal left pending by
        // an earlier test case lands here.
        scope.open();
        return m_custom_translators ? (*m_custom_translators)(F) : F();
    }
    detail::handled_signal const caught = scope.recovered();
    throw detail::unix_signal_exception(caught.code, caught.message);
}

int execution_monitor::execute(unit_test::callback0<int> const& F, bool catch_system_errors, int timeout)
{
    using detail::report_error;
    using detail::report_std_exception;
    execution_exception::error_code const cpp_error = execution_exception::cpp_exception_error;

    // The library's work around a nested call is not cut by the time-out
    // of the call that encloses it.
    detail::time_out_deferral const enclosing_call;

    try {
        return catch_signals(F, catch_system_errors, timeout);
    } catch(execution_aborted const&) {
        return 0;
    } catch(char const* ex) {
        report_error(cpp_error, "C string: ", ex);
    } catch(std::string const& ex) {
        report_error(cpp_error, "std::string: ", ex.c_str());
    } catch(std::bad_alloc const& ex) {
        report_std_exception(cpp_error, "std::bad_alloc: ", ex, catch_system_errors);
    } catch(std::bad_cast const& ex) {
        report_std_exception(cpp_error, "std::bad_cast: ", ex, catch_system_errors);
    } catch(std::bad_typeid const& ex) {
        report_std_exception(cpp_error, "std::bad_typeid: ", ex, catch_system_errors);
    } catch(std::bad_exception const& ex) {
        report_std_exception(cpp_error, "std::bad_exception: ", ex, catch_system_errors);
    } catch(std::domain_error const& ex) {
        report_std_exception(cpp_error, "std::domain_error: ", ex, catch_system_errors);
    } catch(std::invalid_argument const& ex) {
        report_std_exception(cpp_error, "std::invalid_argument: ", ex, catch_system_errors);
    } catch(std::length_error const& ex) {
        report_std_exception(cpp_error, "std::length_error: ", ex, catch_system_errors);
    } catch(std::out_of_range const& ex) {
        report_std_exception(cpp_error, "std::out_of_range: ", ex, catch_system_errors);
    } catch(std::range_error const& ex) {
        report_std_exception(cpp_error, "std::range_error: ", ex, catch_system_errors);
    } catch(std::overflow_error const& ex) {
        report_std_exception(cpp_error, "std::overflow_error: ", ex, catch_system_errors);
    } catch(std::underflow_error const& ex) {
        report_std_exception(cpp_error, "std::underflow_error: ", ex, catch_system_errors);
    } catch(std::logic_error const& ex) {
        report_std_exception(cpp_error, "std::logic_error: ", ex, catch_system_errors);
    } catch(std::runtime_error const& ex) {
        report_std_exception(cpp_error, "std::runtime_error: ", ex, catch_system_errors);
    } catch(std::exception const& ex) {
        report_std_exception(cpp_error, "std::exception: ", ex, catch_system_errors);
    } catch(detail::unix_signal_exception const& ex) {
        report_error(ex.error_code(), ex.error_message(), "");
    } catch(execution_exception const&) {
        throw;
    } catch(...) {
        report_error(cpp_error, detail::other_exception_text().c_str(), "");
    }
}

namespace detail {

monitor_session::monitor_session()
{
    ++s_setup.sessions;
    hold_setup();
}

monitor_session::~monitor_session()
{
    if(--s_setup.sessions == 0)
        disarm_recovery_watchdog();
    release_setup();
    if(s_setup.holders == 0)
        s_standing_in = 0;
}

bool change_program_action(int sig, struct sigaction const* action, struct sigaction* old_action)
{
    if(signal_handler::active())
        return false;
    struct sigaction* program = nullptr;
    if(sig == timeout_signal.number && s_setup.alarm)
        program = &s_setup.program_alarm_action;
    for(std::size_t i = 0; i < fault_signal_count; ++i) {
        if(fault_signals[i].number == sig && s_setup.faults)
            program = &s_setup.program_fault_actions[i];
    }
    if(!program)
        return false;
    struct sigaction const previous = *program;
    if(action)
        *program = *action;
    if(old_action)
        *old_action = previous;
    return true;
}

bool change_program_alt_stack(stack_t const* stack, stack_t* old_stack)
{
    if(signal_handler::active() || !s_setup.faults || !s_setup.program_alt_stack_saved)
        return false;
    stack_t const previous = s_setup.program_alt_stack;
    if(stack)
        s_setup.program_alt_stack = *stack;
    if(old_stack)
        *old_stack = previous;
    return true;
}

time_out_deferral_state* s_innermost_deferral = nullptr;

void finish_time_out_deferral()
{
    if(signal_handler* const h = signal_handler::active())
        h->end_deferral();
}

} // namespace detail

void detect_memory_leak(long)
{}

} // namespace orvex

// Returns to the innermost monitored call, whichever scope installed it.
extern "C" void execution_monitor_signal_handler(int sig)
{
    orvex::detail::signal_handler::on_signal(sig);
}
