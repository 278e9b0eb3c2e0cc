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

private:
    signal_handler(signal_handler const&) = delete;
    signal_handler& operator=(signal_handler const&) = delete;

    struct sigaction m_same_action_for_all_signals;
    struct sigaction m_old_SIGFPE_action;
    struct sigaction m_old_SIGTRAP_action;
    struct sigaction m_old_SIGSEGV_action;
    struct sigaction m_old_SIGBUS_action;
    struct sigaction m_old_SIGABRT_action;
    struct sigaction m_old_SIGALRM_action;

    sigjmp_buf m_sigjmp_buf;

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
    : m_prev_handler(s_active_handler), m_catch_system_errors(catch_system_errors), m_set_timeout(timeout > 0),
      m_alt_stack_installed(false), m_mask_changed(false)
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

        sigaction(SIGFPE, &fault_action, &m_old_SIGFPE_action);
        sigaction(SIGTRAP, &fault_action, &m_old_SIGTRAP_action);
        sigaction(SIGSEGV, &fault_action, &m_old_SIGSEGV_action);
        sigaction(SIGBUS, &fault_action, &m_old_SIGBUS_action);
        sigaction(SIGABRT, &fault_action, &m_old_SIGABRT_action);
    }

    if(m_set_timeout) {
        sigaction(SIGALRM, &m_same_action_for_all_signals, &m_old_SIGALRM_action);
        alarm(static_cast<unsigned>(timeout));
    }
}

void signal_handler::unblock_signals()
{
    if(!m_catch_system_errors && !m_set_timeout)
        return;

    static int const fault_signals[] = {SIGFPE, SIGTRAP, SIGSEGV, SIGBUS, SIGABRT};

#if defined(__GLIBC__)
    // sigsetjmp has just read the mask into the jump buffer: the usual case,
    // none of these signals blocked, needs no further system call. They are
    // all below 32, in the first word of glibc's set.
    unsigned long handled_bits = m_set_timeout ? 1UL << (SIGALRM - 1) : 0;
    if(m_catch_system_errors) {
        for(int sig : fault_signals)
            handled_bits |= 1UL << (sig - 1);
    }
    if((m_sigjmp_buf[0].__saved_mask.__val[0] & handled_bits) == 0)
        return;
#endif

    sigset_t handled;
    sigemptyset(&handled);
    if(m_catch_system_errors) {
        for(int sig : fault_signals)
            sigaddset(&handled, sig);
    }
    if(m_set_timeout)
        sigaddset(&handled, SIGALRM);

    // The mask is put back on closing only when it changed here.
    if(sigprocmask(SIG_UNBLOCK, &handled, &m_old_mask) != 0)
        return;
    for(int sig : {SIGFPE, SIGTRAP, SIGSEGV, SIGBUS, SIGABRT, SIGALRM}) {
        if(sigismember(&handled, sig) == 1 && sigismember(&m_old_mask, sig) == 1)
            m_mask_changed = true;
    }
}

signal_handler::~signal_handler()
{
    assert(s_active_handler == this);

    if(m_set_timeout) {
        alarm(0);
        sigaction(SIGALRM, &m_old_SIGALRM_action, nullptr);
    }

    if(m_catch_system_errors) {
        sigaction(SIGFPE, &m_old_SIGFPE_action, nullptr);
        sigaction(SIGTRAP, &m_old_SIGTRAP_action, nullptr);
        sigaction(SIGSEGV, &m_old_SIGSEGV_action, nullptr);
        sigaction(SIGBUS, &m_old_SIGBUS_action, nullptr);
        sigaction(SIGABRT, &m_old_SIGABRT_action, nullptr);

        if(m_alt_stack_installed)
            sigaltstack(&m_old_alt_stack, nullptr);
    }

    if(m_mask_changed)
        sigprocmask(SIG_SETMASK, &m_old_mask, nullptr);

    s_active_handler = m_prev_handler;
}

} // namespace detail

int execution_monitor::catch_signals(unit_test::callback0<int> const& F, bool catch_system_errors, int timeout)
{
    detail::signal_handler local_signal_handler(catch_system_errors, timeout);

    execution_exception::error_code ec = execution_exception::no_error;
    char const* em = "";

    switch(sigsetjmp(detail::signal_handler::jump_buffer(), 1)) {
    case 0:
        // After the jump target exists, so that a signal left pending by
        // an earlier test case lands here.
        local_signal_handler.unblock_signals();
        return m_custom_translators ? (*m_custom_translators)(F) : F();
    case SIGALRM:
        ec = execution_exception::timeout_error;
        em = "signal: SIGALRM (timeout while executing function)";
        break;
    case SIGTRAP:
        ec = execution_exception::system_error;
        em = "signal: SIGTRAP (perhaps integer divide by zero)";
        break;
    case SIGFPE:
        ec = execution_exception::system_error;
        em = "signal: SIGFPE (arithmetic exception)";
        break;
    case SIGABRT:
        ec = execution_exception::system_error;
        em = "signal: SIGABRT (application abort requested)";
        break;
    case SIGSEGV:
    case SIGBUS:
        ec = execution_exception::system_fatal_error;
        em = "signal: memory access violation";
        break;
    default:
        ec = execution_exception::system_error;
        em = "signal: unrecognized signal";
    }

    if(ec != execution_exception::no_error)
        throw detail::unix_signal_exception(ec, em);

    return 0;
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
    siglongjmp(orvex::detail::signal_handler::jump_buffer(), sig);
}
