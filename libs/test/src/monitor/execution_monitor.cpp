// The execution monitor: a monitored call returns its result or throws an
// execution_exception, whatever the callable throws or whichever fault
// signal or time-out interrupts it.
#include <orvex/test/execution_monitor.hpp>

#include <cassert>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <setjmp.h>
#include <signal.h>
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

// One scope per monitored call: installs the handlers and the alarm, keeps
// the jump target, and puts back everything it replaced when it closes.
class signal_handler {
public:
    signal_handler(bool catch_system_errors, int timeout);
    ~signal_handler();

    // Unblocks the signals this scope handles, for a body that runs after a
    // test case which left them blocked; the closing puts the mask back.
    void unblock_signals();

    static sigjmp_buf& jump_buffer()
    {
        assert(!!s_active_handler);
        return s_active_handler->m_sigjmp_buf;
    }

    // From the signal handler: records the signal and jumps back into the
    // monitored call's scope.
    [[noreturn]] static void jump_for(int sig)
    {
        assert(!!s_active_handler);
        s_active_handler->m_caught_signal = sig;
        siglongjmp(s_active_handler->m_sigjmp_buf, sig);
    }

    // The signal that ended the call, after the jump.
    int caught_signal() const { return m_caught_signal; }

private:
    signal_handler(signal_handler const&) = delete;
    signal_handler& operator=(signal_handler const&) = delete;

    struct sigaction m_same_action_for_all_signals;
    struct sigaction m_old_fault_actions[fault_signal_count];
    struct sigaction m_old_timeout_action;

    sigjmp_buf m_sigjmp_buf;
    // Written by the handler, read after the jump: volatile so that the
    // jump cannot leave a stale copy behind.
    volatile sig_atomic_t m_caught_signal;

    signal_handler* m_prev_handler;
    bool m_catch_system_errors;
    bool m_set_timeout;

    // The fault handlers run on an alternate stack, so that a test which
    // overflows its own stack is still reported.
    stack_t m_old_alt_stack;
    bool m_alt_stack_installed;

    sigset_t m_old_mask;
    bool m_mask_changed;

    static signal_handler* s_active_handler;
};

signal_handler* signal_handler::s_active_handler = nullptr;

namespace {

stack_t alternate_signal_stack()
{
    static char stack_memory[64 * 1024];
    stack_t ss;
    ss.ss_sp = stack_memory;
    ss.ss_flags = 0;
    ss.ss_size = sizeof(stack_memory);
    return ss;
}

} // namespace

signal_handler::signal_handler(bool catch_system_errors, int timeout)
    : m_caught_signal(0), m_prev_handler(s_active_handler), m_catch_system_errors(catch_system_errors),
      m_set_timeout(timeout > 0), m_alt_stack_installed(false), m_mask_changed(false)
{
    // Registered before any handler is installed, so a jump always has a target.
    s_active_handler = this;

    std::memset(&m_same_action_for_all_signals, 0, sizeof(m_same_action_for_all_signals));
    if(m_catch_system_errors || m_set_timeout) {
        m_same_action_for_all_signals.sa_flags = 0;
        m_same_action_for_all_signals.sa_handler = &execution_monitor_signal_handler;
        sigemptyset(&m_same_action_for_all_signals.sa_mask);
    }

    if(m_catch_system_errors) {
        stack_t const ss = alternate_signal_stack();
        m_alt_stack_installed = sigaltstack(&ss, &m_old_alt_stack) == 0;

        struct sigaction fault_action = m_same_action_for_all_signals;
        fault_action.sa_flags |= SA_ONSTACK;

        for(std::size_t i = 0; i < fault_signal_count; ++i)
            sigaction(fault_signals[i].number, &fault_action, &m_old_fault_actions[i]);
    }

    if(m_set_timeout) {
        sigaction(timeout_signal.number, &m_same_action_for_all_signals, &m_old_timeout_action);
        alarm(static_cast<unsigned>(timeout));
    }
}

void signal_handler::unblock_signals()
{
    if(!m_catch_system_errors && !m_set_timeout)
        return;

#if defined(__GLIBC__)
    // sigsetjmp has just read the mask into the jump buffer: the usual case,
    // none of these signals blocked, needs no further system call. They are
    // all below 32, in the first word of glibc's set.
    unsigned long handled_bits = m_set_timeout ? 1UL << (timeout_signal.number - 1) : 0;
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
    if(m_set_timeout)
        sigaddset(&handled, timeout_signal.number);

    // The mask is put back on closing only when it changed here.
    if(sigprocmask(SIG_UNBLOCK, &handled, &m_old_mask) != 0)
        return;
    for(int sig = 1; sig < NSIG; ++sig) {
        if(sigismember(&handled, sig) == 1 && sigismember(&m_old_mask, sig) == 1)
            m_mask_changed = true;
    }
}

signal_handler::~signal_handler()
{
    assert(s_active_handler == this);

    if(m_set_timeout) {
        alarm(0);
        sigaction(timeout_signal.number, &m_old_timeout_action, nullptr);
    }

    if(m_catch_system_errors) {
        for(std::size_t i = 0; i < fault_signal_count; ++i)
            sigaction(fault_signals[i].number, &m_old_fault_actions[i], nullptr);

        if(m_alt_stack_installed)
            sigaltstack(&m_old_alt_stack, nullptr);
    }

    if(m_mask_changed)
        sigprocmask(SIG_SETMASK, &m_old_mask, nullptr);

    s_active_handler = m_prev_handler;
}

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

} // namespace detail

int execution_monitor::catch_signals(unit_test::callback0<int> const& F, bool catch_system_errors, int timeout)
{
    detail::signal_handler local_signal_handler(catch_system_errors, timeout);

    if(sigsetjmp(detail::signal_handler::jump_buffer(), 1) == 0) {
        // After the jump target exists, so that a signal left pending by
        // an earlier test case lands here.
        local_signal_handler.unblock_signals();
        return m_custom_translators ? (*m_custom_translators)(F) : F();
    }
    detail::handled_signal const caught = detail::caught_signal(local_signal_handler.caught_signal());
    throw detail::unix_signal_exception(caught.code, caught.message);
}

int execution_monitor::execute(unit_test::callback0<int> const& F, bool catch_system_errors, int timeout)
{
    using detail::report_error;
    execution_exception::error_code const cpp_error = execution_exception::cpp_exception_error;

    try {
        return catch_signals(F, catch_system_errors, timeout);
    } catch(execution_aborted const&) {
        return 0;
    } catch(char const* ex) {
        report_error(cpp_error, "C string: ", ex);
    } catch(std::string const& ex) {
        report_error(cpp_error, "std::string: ", ex.c_str());
    } catch(std::bad_alloc const& ex) {
        report_error(cpp_error, "std::bad_alloc: ", ex.what());
    } catch(std::bad_cast const& ex) {
        report_error(cpp_error, "std::bad_cast: ", ex.what());
    } catch(std::bad_typeid const& ex) {
        report_error(cpp_error, "std::bad_typeid: ", ex.what());
    } catch(std::bad_exception const& ex) {
        report_error(cpp_error, "std::bad_exception: ", ex.what());
    } catch(std::domain_error const& ex) {
        report_error(cpp_error, "std::domain_error: ", ex.what());
    } catch(std::invalid_argument const& ex) {
        report_error(cpp_error, "std::invalid_argument: ", ex.what());
    } catch(std::length_error const& ex) {
        report_error(cpp_error, "std::length_error: ", ex.what());
    } catch(std::out_of_range const& ex) {
        report_error(cpp_error, "std::out_of_range: ", ex.what());
    } catch(std::range_error const& ex) {
        report_error(cpp_error, "std::range_error: ", ex.what());
    } catch(std::overflow_error const& ex) {
        report_error(cpp_error, "std::overflow_error: ", ex.what());
    } catch(std::underflow_error const& ex) {
        report_error(cpp_error, "std::underflow_error: ", ex.what());
    } catch(std::logic_error const& ex) {
        report_error(cpp_error, "std::logic_error: ", ex.what());
    } catch(std::runtime_error const& ex) {
        report_error(cpp_error, "std::runtime_error: ", ex.what());
    } catch(std::exception const& ex) {
        report_error(cpp_error, "std::exception: ", ex.what());
    } catch(detail::unix_signal_exception const& ex) {
        report_error(ex.error_code(), ex.error_message(), "");
    } catch(execution_exception const&) {
        throw;
    } catch(...) {
        report_error(cpp_error, "unknown type", "");
    }
}

void detect_memory_leak(long)
{
}

} // namespace orvex

// Returns to the innermost monitored call, whichever scope installed it.
extern "C" void execution_monitor_signal_handler(int sig)
{
    orvex::detail::signal_handler::jump_for(sig);
}
