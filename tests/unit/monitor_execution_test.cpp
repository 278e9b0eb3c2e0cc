// The execution monitor: what a monitored call returns or throws, and the
// signal set-up it leaves behind on every way out, nested calls included.
#include <orvex/test/execution_monitor.hpp>

#include <gtest/gtest.h>

#include "../support/faults.hpp"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ios>
#include <new>
#include <regex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace {

using orvex::execution_exception;
using orvex::execution_monitor;
using orvex::unit_test::callback0;

// The order matters. SetUp derives each previous action from the index, signal_state stores its
// actions in the same order, and the session test takes the first five entries to be the fault
// signals, so SIGALRM has to stay last.
int const monitored_signals[] = {SIGFPE, SIGTRAP, SIGSEGV, SIGBUS, SIGABRT, SIGALRM};
// The signals governed by catch_system_errors. SIGALRM is left out because its handler depends on
// the time limit instead.
int const fault_signals[] = {SIGFPE, SIGTRAP, SIGSEGV, SIGBUS, SIGABRT};

char const* signal_name(int sig)
{
    switch(sig) {
    case SIGFPE: return "SIGFPE";
    case SIGTRAP: return "SIGTRAP";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGABRT: return "SIGABRT";
    case SIGALRM: return "SIGALRM";
    }
    return "?";
}

// Turns a signal set into text, because sigset_t has no comparison of its own and a failed
// expectation should show the set. A set holding signals 10 and 12 becomes "10 12 ", and an empty
// set becomes an empty string.
std::string mask_text(sigset_t const& set)
{
    std::string text;
    // Signal numbers start at 1. Comparing with exactly 1 also drops any number for which
    // sigismember reports an error with -1.
    for(int sig = 1; sig < NSIG; ++sig)
        if(sigismember(&set, sig) == 1)
            text += std::to_string(sig) + " ";
    return text;
}

// The part of a signal action that matters: handler, flags and mask.
struct action_state {
    // For an action with SA_SIGINFO this is the address of a three-argument function under the
    // wrong type. That does no harm as long as the pointer is just compared and printed, as here;
    // do not call through it.
    void (*handler)(int);
    int flags;
    std::string mask;

    bool operator==(action_state const& rhs) const
    {
        return handler == rhs.handler && flags == rhs.flags && mask == rhs.mask;
    }
};

// Lets EXPECT_EQ print the two actions when they differ. The handler is cast to void* because a
// function pointer would otherwise convert to bool and print as 1. std::dec undoes std::hex, which
// would stay set on the stream and affect later numbers.
std::ostream& operator<<(std::ostream& os, action_state const& a)
{
    return os << "{handler " << reinterpret_cast<void*>(a.handler) << ", flags " << std::hex << a.flags << std::dec
              << ", mask [" << a.mask << "]}";
}

// Passing a null new action makes sigaction a pure query, so looking at a signal does not change
// it. The structure is zeroed first so that the fields are defined even if the query fails.
action_state action_of(int sig)
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sigaction(sig, nullptr, &sa);
    return {sa.sa_handler, sa.sa_flags, mask_text(sa.sa_mask)};
}

// Everything a monitored call may change in the process's signal set-up.
struct signal_state {
    std::vector<action_state> actions; // in the order of monitored_signals
    void* alt_stack_sp;
    std::size_t alt_stack_size;
    // Zero for an enabled stack that is not in use. The system reports SS_ONSTACK while code runs
    // on the alternate stack, so a capture made inside a signal handler could differ from one made
    // in ordinary code.
    int alt_stack_flags;
    std::string blocked;

    // Reads the whole set-up without changing it: each system call gets a null new value. The
    // real-time timer is not part of the snapshot, since its value changes by itself between two
    // captures; tests check it separately through alarm_seconds_left or alarm.
    static signal_state capture()
    {
        signal_state s;
        for(int sig : monitored_signals)
            s.actions.push_back(action_of(sig));
        stack_t ss;
        sigaltstack(nullptr, &ss);
        s.alt_stack_sp = ss.ss_sp;
        s.alt_stack_size = ss.ss_size;
        s.alt_stack_flags = ss.ss_flags;
        sigset_t mask;
        // With a null new set the first argument has no effect and the current mask is just read.
        sigprocmask(SIG_BLOCK, nullptr, &mask);
        s.blocked = mask_text(mask);
        return s;
    }
};

// Compares field by field with non-fatal expectations, so that one run reports every field that
// differs, and where names the step after which it did. Both states must come from capture, which
// gives their action lists the same length and order.
void expect_same_state(signal_state const& expected, signal_state const& actual, std::string const& where)
{
    for(std::size_t i = 0; i < expected.actions.size(); ++i)
        EXPECT_EQ(expected.actions[i], actual.actions[i]) << where << ": action of " << signal_name(monitored_signals[i]);
    EXPECT_EQ(expected.alt_stack_sp, actual.alt_stack_sp) << where << ": alternate stack";
    EXPECT_EQ(expected.alt_stack_size, actual.alt_stack_size) << where << ": alternate stack size";
    EXPECT_EQ(expected.alt_stack_flags, actual.alt_stack_flags) << where << ": alternate stack flags";
    EXPECT_EQ(expected.blocked, actual.blocked) << where << ": blocked signals";
}

// The action the monitor installs, as action_state holds it (sa_handler
// shares its storage with sa_sigaction).
void (*const monitor_action)(int) = [] {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_sigaction = &execution_monitor_signal_action;
    return sa.sa_handler;
}();

// Seconds left on the real-time timer that alarm arms, without touching it.
long alarm_seconds_left()
{
    itimerval t;
    getitimer(ITIMER_REAL, &t);
    // Rounds a started second up, so a timer with 6.4 seconds left reads 7 and one with a few
    // microseconds left still reads 1. A reading of 0 therefore means that no timer is armed.
    return t.it_value.tv_sec + (t.it_value.tv_usec > 0 ? 1 : 0);
}

// Previous handlers that differ from the default and from each other, so that
// putting back the wrong one shows.
void previous_handler_a(int) {}
void previous_handler_b(int) {}
// The three-argument form lets SetUp include previous actions that carry SA_SIGINFO, where the
// flag and the address must both come back.
void previous_action_c(int, siginfo_t*, void*) {}

// What a caller's SA_SIGINFO handler received.
volatile sig_atomic_t s_received_signal = 0;
// These records are written inside a signal handler and read by ordinary code, which is what
// volatile sig_atomic_t is meant for.
volatile sig_atomic_t s_received_code = 0;
volatile sig_atomic_t s_received_value = 0;
// Does nothing but store values, because it runs in signal context, where most library calls are
// not allowed. si_value carries the sender's number when the signal comes from sigqueue, which is
// how the tests send it.
void recording_action(int sig, siginfo_t* info, void*)
{
    s_received_signal = sig;
    s_received_code = info->si_code;
    s_received_value = info->si_value.sival_int;
}

// Replaces the action SetUp installed for sig, so m_before no longer describes the set-up. Tests
// that call this capture a state of their own afterwards. TearDown puts the default back.
void install_recording_action(int sig)
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_sigaction = &recording_action;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    // Clears what an earlier signal or loop round left, so that the values read later belong to a
    // signal sent after this point.
    s_received_signal = 0;
    s_received_code = 0;
    s_received_value = 0;
}

// Static storage, because the system keeps using this memory for as long as it is registered as
// the alternate stack. The session test also registers it from inside a call, to change the stack
// under the monitor.
unsigned char s_previous_alt_stack[64 * 1024];

// Installs a distinct previous action on each of the six signals and an
// alternate stack of the test's own; puts the defaults back afterwards.
class execution_monitor_test : public ::testing::Test {
protected:
    // Handlers and flags repeat between some signals: indexes 0 and 2 (SIGFPE and SIGSEGV) both
    // get previous_handler_a with SA_RESTART. The masks do not repeat, because each holds SIGRTMIN
    // plus the index. Restoring the action of one signal onto another therefore shows in the mask
    // even where handler and flags agree.
    void SetUp() override
    {
        for(std::size_t i = 0; i < sizeof(monitored_signals) / sizeof(int); ++i) {
            struct sigaction sa;
            std::memset(&sa, 0, sizeof(sa));
            sigemptyset(&sa.sa_mask);
            sigaddset(&sa.sa_mask, SIGUSR1);
            sigaddset(&sa.sa_mask, SIGRTMIN + static_cast<int>(i));
            sa.sa_handler = i % 2 == 0 ? &previous_handler_a : &previous_handler_b;
            sa.sa_flags = i % 2 == 0 ? SA_RESTART : SA_NODEFER;
            // Holds for indexes 1 and 4, SIGTRAP and SIGABRT. Writing sa_sigaction replaces the
            // handler chosen above, as both share storage, while the flag is added: SIGTRAP ends
            // with SA_NODEFER and SA_SIGINFO, SIGABRT with SA_RESTART and SA_SIGINFO.
            if(i % 3 == 1) {
                sa.sa_sigaction = &previous_action_c;
                sa.sa_flags |= SA_SIGINFO;
            }
            if(monitored_signals[i] == SIGALRM) {
                // An alarm that goes off by mistake must not end the tests.
                sa.sa_handler = SIG_IGN;
            }
            sigaction(monitored_signals[i], &sa, nullptr);
        }

        stack_t ss;
        ss.ss_sp = s_previous_alt_stack;
        ss.ss_size = sizeof(s_previous_alt_stack);
        ss.ss_flags = 0;
        sigaltstack(&ss, nullptr);

        // Must come last: this snapshot is what expect_restored compares with, so it has to
        // include the actions and the stack installed above.
        m_before = signal_state::capture();
    }

    void TearDown() override
    {
        // The alarm is cancelled before SIGALRM gets its default action back, because that default
        // ends the process if a left-over alarm goes off.
        alarm(0);
        for(int sig : monitored_signals)
            signal(sig, SIG_DFL);
        stack_t ss;
        std::memset(&ss, 0, sizeof(ss));
        ss.ss_flags = SS_DISABLE;
        sigaltstack(&ss, nullptr);
    }

    // Everything is as it was before the call, and no alarm is pending.
    void expect_restored(std::string const& where)
    {
        // The capture comes first and the alarm check second, since alarm(0) both reports and
        // cancels. A left-over alarm thus fails the expectation once and cannot go off in the next
        // round of a loop that calls this.
        expect_same_state(m_before, signal_state::capture(), where);
        EXPECT_EQ(alarm(0), 0u) << where << ": pending alarm";
    }

    // One object serves a whole test, so the nested-call tests enter execute again on the same
    // monitor while an outer call is still running on it.
    execution_monitor m_monitor;
    signal_state m_before;
};

// The flags an action was installed with. The C library may add a flag of
// its own to every action it installs; it is found by installing an action
// with no flags on a signal the monitor leaves alone.
int installed_flags(action_state const& a)
{
    // Computed once, on first use. SIGUSR2 gets a flagless action, whatever flags are read back
    // are the library's own, and the previous action is then put back. If the library adds a bit
    // X, an action read as SA_SIGINFO with X comes out as plain SA_SIGINFO.
    static int const added_by_library = [] {
        struct sigaction sa, old;
        std::memset(&sa, 0, sizeof(sa));
        sa.sa_handler = &previous_handler_a;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGUSR2, &sa, &old);
        int const added = action_of(SIGUSR2).flags;
        sigaction(SIGUSR2, &old, nullptr);
        return added;
    }();
    return a.flags & ~added_by_library;
}

// The last two arguments of execute. They are independent: the first decides about the fault
// signals, the second about SIGALRM and the timer.
struct setup_case {
    bool catch_system_errors;
    int timeout;
};

std::string describe(setup_case const& c)
{
    return std::string("catch_system_errors ") + (c.catch_system_errors ? "true" : "false") + ", timeout "
           + std::to_string(c.timeout);
}

// Zero and negative values both mean no time limit, and -1 and -3 keep that covered with and
// without catching. {false, 0} and {false, -3} must install nothing at all. The nested test pairs
// each row with each other row and with itself.
setup_case const setup_cases[] = {{true, 0}, {true, 7}, {false, 7}, {false, 0}, {true, -1}, {false, -3}};

TEST_F(execution_monitor_test, installs_exactly_what_the_settings_ask_for_while_the_call_runs)
{
    for(setup_case const& c : setup_cases) {
        SCOPED_TRACE(describe(c));
        signal_state during;
        // Starts at a value alarm_seconds_left cannot return, so a body that never ran would fail
        // the checks on the timer in every case.
        long seconds_left = -1;
        // The set-up can be seen only from inside the call, so the body takes the snapshot and the
        // checks run after execute has returned, when the monitor no longer takes part.
        int const result = m_monitor.execute(
            [&]() {
                during = signal_state::capture();
                seconds_left = alarm_seconds_left();
                return 11;
            },
            c.catch_system_errors, c.timeout);
        EXPECT_EQ(result, 11);

        for(std::size_t i = 0; i < during.actions.size(); ++i) {
            int const sig = monitored_signals[i];
            // The two settings do not influence each other. With {false, 7} SIGALRM alone gets the
            // monitor's handler and the five fault signals keep theirs; with {true, 0} it is the
            // other way round.
            bool const installed = sig == SIGALRM ? c.timeout > 0 : c.catch_system_errors;
            action_state const& a = during.actions[i];
            if(installed) {
                EXPECT_EQ(a.handler, monitor_action) << signal_name(sig);
                // Fault handlers run on the alternate stack; nothing else is set.
                EXPECT_EQ(installed_flags(a), sig == SIGALRM ? SA_SIGINFO : SA_SIGINFO | SA_ONSTACK) << signal_name(sig);
                EXPECT_EQ(a.mask, "") << signal_name(sig);
            } else {
                EXPECT_EQ(a, m_before.actions[i]) << signal_name(sig) << " must keep its previous action";
            }
        }

        if(c.timeout > 0) {
            EXPECT_LE(seconds_left, c.timeout);
            // One second of slack for a slow run: with a limit of 7 the rounded-up reading is
            // normally 7, and 6 is still accepted.
            EXPECT_GE(seconds_left, c.timeout - 1);
        } else {
            EXPECT_EQ(seconds_left, 0) << "no alarm is armed without a time limit";
        }

        if(c.catch_system_errors) {
            EXPECT_NE(during.alt_stack_sp, m_before.alt_stack_sp) << "an alternate stack of the monitor's own";
            EXPECT_EQ(during.alt_stack_flags, 0) << "the alternate stack is enabled";
            EXPECT_GE(during.alt_stack_size, static_cast<std::size_t>(MINSIGSTKSZ));
        } else {
            EXPECT_EQ(during.alt_stack_sp, m_before.alt_stack_sp);
            EXPECT_EQ(during.alt_stack_size, m_before.alt_stack_size);
        }
        EXPECT_EQ(during.blocked, m_before.blocked);

        expect_restored("after the call returned");
    }
}

using namespace test_faults;

// Has a standard base that is itself in the table. The expected text names this class and not
// std::out_of_range, so the report must follow the type thrown and not the base that matches a
// handler.
struct derived_from_out_of_range : std::out_of_range {
    derived_from_out_of_range() : std::out_of_range("derived") {}
};
struct own_exception : std::exception {
    char const* what() const noexcept override { return "own what"; }
};
// Has no what() and no standard base, so the name of its type is all that a report can give.
struct unrelated {};

// An array that is not const is thrown as char*, whereas a literal is thrown as char const*. Both
// must give the "C string: " text.
char s_mutable_text[] = "mutable text";

// One thrown object or signal per row, with the code and text it must give.
struct failure_case {
    char const* name;
    // Each row carries its own failing call. Bodies that just throw need the explicit int return
    // type, because they have no return statement to deduce it from.
    std::function<int()> body;
    execution_exception::error_code code;
    std::string text;
};

// The what() text of the library's own exceptions depends on the implementation, so the table asks
// an equal object for it at run time and does not spell it out.
template<typename E>
std::string what_of(E const& e)
{
    return e.what();
}

std::vector<failure_case> failure_cases()
{
    typedef execution_exception ee;
    // Longer than the report can hold. The prefix "std::runtime_error: " takes 20 characters, so
    // 511 - 20 = 491 of the 600 remain in the expected text. The row copies the string into its
    // lambda, because the body runs after this function has returned.
    std::string const long_text(600, 'y');
    // Some rows hold edge cases: a null C string gives the bare prefix, and a std::string is cut
    // at its first NUL, so the five characters of "ab\0cd" give "ab". The stack overflow row needs
    // the alternate stack, as a handler has no room left on the ordinary one. Integer division by
    // zero is limited to x86, since other processors may not trap on it.
    return {
        {"C string", [] () -> int { throw "a C string"; }, ee::cpp_exception_error, "C string: a C string"},
        {"mutable C string", [] () -> int { throw s_mutable_text; }, ee::cpp_exception_error, "C string: mutable text"},
        {"null C string", [] () -> int { throw static_cast<char const*>(nullptr); }, ee::cpp_exception_error, "C string: "},
        {"std::string", [] () -> int { throw std::string("text"); }, ee::cpp_exception_error, "std::string: text"},
        {"std::string with a NUL", [] () -> int { throw std::string("ab\0cd", 5); }, ee::cpp_exception_error, "std::string: ab"},
        {"bad_alloc", [] () -> int { throw std::bad_alloc(); }, ee::cpp_exception_error, "std::bad_alloc: " + what_of(std::bad_alloc())},
        {"bad_array_new_length", [] () -> int { throw std::bad_array_new_length(); }, ee::cpp_exception_error,
         "std::bad_array_new_length: " + what_of(std::bad_array_new_length())},
        {"bad_cast", [] () -> int { throw std::bad_cast(); }, ee::cpp_exception_error, "std::bad_cast: " + what_of(std::bad_cast())},
        {"bad_typeid", [] () -> int { throw std::bad_typeid(); }, ee::cpp_exception_error, "std::bad_typeid: " + what_of(std::bad_typeid())},
        {"bad_exception", [] () -> int { throw std::bad_exception(); }, ee::cpp_exception_error,
         "std::bad_exception: " + what_of(std::bad_exception())},
        {"domain_error", [] () -> int { throw std::domain_error("d"); }, ee::cpp_exception_error, "std::domain_error: d"},
        {"invalid_argument", [] () -> int { throw std::invalid_argument("i"); }, ee::cpp_exception_error, "std::invalid_argument: i"},
        {"length_error", [] () -> int { throw std::length_error("l"); }, ee::cpp_exception_error, "std::length_error: l"},
        {"out_of_range", [] () -> int { throw std::out_of_range("o"); }, ee::cpp_exception_error, "std::out_of_range: o"},
        {"derived from out_of_range", [] () -> int { throw derived_from_out_of_range(); }, ee::cpp_exception_error,
         "(anonymous namespace)::derived_from_out_of_range: derived"},
        {"range_error", [] () -> int { throw std::range_error("r"); }, ee::cpp_exception_error, "std::range_error: r"},
        {"overflow_error", [] () -> int { throw std::overflow_error("ov"); }, ee::cpp_exception_error, "std::overflow_error: ov"},
        {"underflow_error", [] () -> int { throw std::underflow_error("un"); }, ee::cpp_exception_error, "std::underflow_error: un"},
        {"logic_error", [] () -> int { throw std::logic_error("lo"); }, ee::cpp_exception_error, "std::logic_error: lo"},
        {"runtime_error", [] () -> int { throw std::runtime_error("ru"); }, ee::cpp_exception_error, "std::runtime_error: ru"},
        {"system_error, by the type thrown", [] () -> int { throw std::system_error(std::make_error_code(std::errc::io_error), "io"); },
         ee::cpp_exception_error, "std::system_error: " + what_of(std::system_error(std::make_error_code(std::errc::io_error), "io"))},
        {"own std::exception", [] () -> int { throw own_exception(); }, ee::cpp_exception_error, "(anonymous namespace)::own_exception: own what"},
        {"bad_function_call, by the type thrown", [] () -> int { throw std::bad_function_call(); }, ee::cpp_exception_error,
         "std::bad_function_call: " + what_of(std::bad_function_call())},
        {"int", [] () -> int { throw 1; }, ee::cpp_exception_error, "exception of type int"},
        {"unrelated struct", [] () -> int { throw unrelated(); }, ee::cpp_exception_error, "exception of type (anonymous namespace)::unrelated"},
        {"wide C string", [] () -> int { throw L"wide"; }, ee::cpp_exception_error, "exception of type wchar_t const*"},
        {"long text", [long_text] () -> int { throw std::runtime_error(long_text); }, ee::cpp_exception_error,
         "std::runtime_error: " + std::string(511 - 20, 'y')},
        {"raise SIGSEGV", [] { return std::raise(SIGSEGV); }, ee::system_fatal_error, "signal: memory access violation"},
        {"raise SIGBUS", [] { return std::raise(SIGBUS); }, ee::system_fatal_error, "signal: memory access violation"},
        {"null pointer write", [] { *s_null_pointer = 1; return 0; }, ee::system_fatal_error, "signal: memory access violation"},
        {"stack overflow", [] { cap_stack_size(); return static_cast<int>(recurse(0)); }, ee::system_fatal_error,
         "signal: memory access violation"},
        {"raise SIGFPE", [] { return std::raise(SIGFPE); }, ee::system_error, "signal: SIGFPE (arithmetic exception)"},
#if defined(__x86_64__) || defined(__i386__)
        {"integer division by zero", [] { return s_one / s_zero; }, ee::system_error, "signal: SIGFPE (arithmetic exception)"},
#endif
        {"raise SIGTRAP", [] { return std::raise(SIGTRAP); }, ee::system_error, "signal: SIGTRAP (perhaps integer divide by zero)"},
        {"abort", [] () -> int { std::abort(); }, ee::system_error, "signal: SIGABRT (application abort requested)"},
        {"raise SIGALRM", [] { return std::raise(SIGALRM); }, ee::timeout_error, "signal: SIGALRM (timeout while executing function)"},
    };
}

// Copies the characters between begin and end, so it needs no terminator, and the result can be
// kept after the catch block has ended.
std::string text_of(execution_exception const& ex)
{
    return std::string(ex.what().begin(), ex.what().end());
}

TEST_F(execution_monitor_test, every_failure_gives_its_code_and_text_and_leaves_nothing_behind)
{
    for(failure_case const& c : failure_cases()) {
        SCOPED_TRACE(c.name);
        // A time limit far away, so that the SIGALRM row has a handler.
        try {
            // Without a limit SIGALRM would keep the SIG_IGN action from SetUp, raise would simply
            // return, and the SIGALRM row would end in "execute returned".
            m_monitor.execute(c.body, true, 30);
            ADD_FAILURE() << "execute returned";
        } catch(execution_exception const& ex) {
            EXPECT_EQ(ex.code(), c.code);
            EXPECT_EQ(text_of(ex), c.text);
        } catch(...) {
            ADD_FAILURE() << "something other than an execution_exception left execute";
        }
        // Checked after each row, so a set-up left behind is reported with the failure that caused
        // it and the following rows do not inherit a running alarm.
        expect_restored("after the call threw");
    }
}

TEST_F(execution_monitor_test, a_signal_caught_once_is_caught_again)
{
    // The jump restores the signal mask: a second fault is caught the same way.
    for(int round = 0; round < 3; ++round) {
        for(int sig : fault_signals) {
            SCOPED_TRACE(signal_name(sig));
            // The monitor's handlers are installed without SA_NODEFER, so the system blocks sig
            // while one runs. If leaving by a jump kept it blocked, the raise of the second round
            // would leave the signal pending and return, and no exception would come.
            EXPECT_THROW(m_monitor.execute([sig] { return std::raise(sig); }, true, 0), execution_exception);
            expect_restored("after a caught signal");
        }
    }
}

TEST_F(execution_monitor_test, returns_the_result_or_zero_for_execution_aborted)
{
    EXPECT_EQ(m_monitor.execute([] { return 7; }), 7);
    EXPECT_EQ(m_monitor.execute([] { return -12; }, false, 3), -12);
    // execution_aborted is the one exception here that does not come out as a failure: execute
    // ends normally and gives 0.
    EXPECT_EQ(m_monitor.execute([] () -> int { throw orvex::execution_aborted(); }, true, 3), 0);
    expect_restored("after aborted and normal returns");
}

TEST_F(execution_monitor_test, an_execution_exception_passes_unchanged)
{
    // Static, so that the address stays valid after the throw and can be compared in the handler,
    // and so that the lambda can use it without capturing it.
    static char const text[] = "thrown by the callable";
    // The codes are a mix of named ones and one cast from a plain number, so a monitor that
    // translated or filtered codes on the way through would show.
    execution_exception::error_code const codes[] = {
        execution_exception::no_error,    execution_exception::user_error,
        execution_exception::user_fatal_error, execution_exception::timeout_error,
        static_cast<execution_exception::error_code>(7)};
    for(execution_exception::error_code code : codes) {
        try {
            m_monitor.execute([code] () -> int { throw execution_exception(code, text); }, true, 2);
            ADD_FAILURE() << "execute returned";
        } catch(execution_exception const& ex) {
            EXPECT_EQ(ex.code(), code);
            // The very same text, not a copy made through the report buffer.
            EXPECT_EQ(ex.what().begin(), text);
            EXPECT_EQ(ex.what().size(), sizeof(text) - 1);
        }
        expect_restored("after a passed-on execution_exception");
    }
}

TEST_F(execution_monitor_test, a_pending_alarm_survives_every_call)
{
    alarm(100);
    EXPECT_EQ(m_monitor.execute([] { return 1; }, true, 0), 1);
    // alarm(0) returns the seconds left and cancels the alarm, which is why the second half of the
    // test arms it afresh.
    unsigned const left = alarm(0);
    EXPECT_GE(left, 99u);
    EXPECT_LE(left, 100u);

    // A call with a time limit holds the pending alarm back while it runs
    // and arms it again for what is left of it when it ends.
    alarm(100);
    long left_during = 0;
    EXPECT_EQ(m_monitor.execute(
                  [&] {
                      // A process has one real-time timer, so a limit of 5 has to displace the 100
                      // seconds. Reading at most 5 here and about 100 after the call shows that
                      // the old value was put aside and brought back.
                      left_during = alarm_seconds_left();
                      return 1;
                  },
                  false, 5),
              1);
    EXPECT_LE(left_during, 5);
    unsigned const left_after = alarm(0);
    EXPECT_GE(left_after, 99u);
    EXPECT_LE(left_after, 100u);
    expect_restored("after a call with a time limit");
}

TEST_F(execution_monitor_test, nested_calls_restore_the_outer_set_up_and_catch_in_the_innermost_call)
{
    std::vector<std::string> steps;

    auto outer = [&]() -> int {
        // The reference for the inner calls is the set-up inside the outer call, with the
        // monitor's handlers in place, and not m_before. An inner call that restored the program's
        // own actions would fail against it.
        signal_state const outer_state = signal_state::capture();
        EXPECT_GT(alarm_seconds_left(), 0);

        // Inner call without a time limit: the outer alarm stays.
        EXPECT_EQ(m_monitor.execute([] { return 5; }, true, 0), 5);
        expect_same_state(outer_state, signal_state::capture(), "after an inner return");
        EXPECT_GT(alarm_seconds_left(), 0) << "the outer alarm is left alone";

        // A signal in an inner call that installed nothing itself goes to the
        // inner call, through the handler the outer call installed.
        try {
            m_monitor.execute([] { return std::raise(SIGSEGV); }, false, 0);
            steps.push_back("inner returned");
        } catch(execution_exception const& ex) {
            steps.push_back("inner caught " + text_of(ex));
        }
        expect_same_state(outer_state, signal_state::capture(), "after an inner signal");

        try {
            // The limit of 4 takes the timer over from the outer limit of 20, so this is the inner
            // call after which the outer limit must be armed again.
            m_monitor.execute([] () -> int { throw std::runtime_error("inner"); }, true, 4);
        } catch(execution_exception const& ex) {
            steps.push_back("inner caught " + text_of(ex));
        }
        expect_same_state(outer_state, signal_state::capture(), "after an inner exception");
        // The outer limit is armed again for what is left of it.
        EXPECT_GE(alarm_seconds_left(), 19) << "the outer time limit after an inner one";
        EXPECT_LE(alarm_seconds_left(), 20) << "the outer time limit after an inner one";

        // Back in the outer call, a signal lands here.
        std::raise(SIGFPE);
        steps.push_back("outer went on after its signal");
        return 0;
    };

    try {
        m_monitor.execute(outer, true, 20);
        ADD_FAILURE() << "execute returned";
    } catch(execution_exception const& ex) {
        steps.push_back("outer caught " + text_of(ex));
    }

    std::vector<std::string> const expected = {
        "inner caught signal: memory access violation",
        "inner caught std::runtime_error: inner",
        "outer caught signal: SIGFPE (arithmetic exception)",
    };
    EXPECT_EQ(steps, expected);
    expect_restored("after the outer call");
}

// The two differences are taken before the conversion, and the nanosecond part may be negative:
// from 1.9 s to 3.1 s gives 2 + (-0.8) = 1.2.
double seconds_between(timespec const& from, timespec const& to)
{
    return static_cast<double>(to.tv_sec - from.tv_sec) + static_cast<double>(to.tv_nsec - from.tv_nsec) / 1e9;
}

timespec monotonic()
{
    // The monotonic clock does not jump when the time of day is set, so the measured intervals
    // hold.
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

// Volatile, so that each increment counts as a side effect and the compiler may not drop the
// endless loop around it.
volatile unsigned long s_spin = 0;

[[noreturn]] void spin_for_ever()
{
    for(;;)
        ++s_spin;
}

// The code of an execution_exception that left a call, or no_error.
template<typename Call>
execution_exception::error_code code_of(Call call)
{
    // Turns the way a call ended into a value that can be compared: a normal return gives
    // no_error. Other exceptions are let through and fail the test that made the call.
    try {
        call();
    } catch(execution_exception const& ex) {
        return ex.code();
    }
    return execution_exception::no_error;
}

TEST_F(execution_monitor_test, the_nearest_time_limit_of_nested_calls_holds_and_the_outer_one_comes_back)
{
    struct row {
        int outer_limit;
        int inner_limit;
        double inner_ends_after; // seconds after the outer call started
        double outer_ends_after;
    };
    // An outer limit nearer than the inner one holds for both calls; a nearer
    // inner limit ends the inner call, and the outer one still holds after it.
    row const rows[] = {{1, 5, 1.0, 1.0}, {2, 1, 1.0, 2.0}};
    for(row const& r : rows) {
        SCOPED_TRACE("outer " + std::to_string(r.outer_limit) + " s, inner " + std::to_string(r.inner_limit) + " s");
        timespec const start = monotonic();
        // Starts equal to start, so if control never gets past the inner call the measured time is
        // 0 and misses the expected 1.0.
        timespec inner_end = start;
        execution_exception::error_code inner_code = execution_exception::no_error;
        execution_exception::error_code const outer_code = code_of([&] {
            m_monitor.execute(
                [&]() -> int {
                    inner_code = code_of([&] { m_monitor.execute([]() -> int { spin_for_ever(); }, true, r.inner_limit); });
                    inner_end = monotonic();
                    spin_for_ever();
                },
                true, r.outer_limit);
        });
        double const outer_end = seconds_between(start, monotonic());
        EXPECT_EQ(inner_code, execution_exception::timeout_error);
        EXPECT_EQ(outer_code, execution_exception::timeout_error);
        // The tolerance of 0.3 s is well below the whole seconds that separate the limits, so a
        // call ended by the wrong limit cannot pass.
        EXPECT_NEAR(seconds_between(start, inner_end), r.inner_ends_after, 0.3);
        EXPECT_NEAR(outer_end, r.outer_ends_after, 0.3);
        expect_restored("after nested time limits");
    }
}

TEST_F(execution_monitor_test, a_time_out_waits_until_the_library_code_under_a_deferral_is_done)
{
    bool deferred_part_done = false;
    timespec const start = monotonic();
    execution_exception::error_code const code = code_of([&] {
        m_monitor.execute(
            [&]() -> int {
                {
                    // The surrounding braces set the length of the deferral. The limit runs out at
                    // 1 s, the loop holds on until 1.5 s, and the destructor at the closing brace
                    // then lets the time-out take effect, before or early in the endless spin.
                    orvex::detail::time_out_deferral const whole;
                    // Past the limit, inside the deferral.
                    while(seconds_between(start, monotonic()) < 1.5)
                        ++s_spin;
                    deferred_part_done = true;
                }
                spin_for_ever();
            },
            true, 1);
    });
    EXPECT_EQ(code, execution_exception::timeout_error);
    EXPECT_TRUE(deferred_part_done);
    // The tolerance of 0.2 excludes 1.0, the moment at which a time-out without the deferral would
    // have ended the call.
    EXPECT_NEAR(seconds_between(start, monotonic()), 1.5, 0.2);
    expect_restored("after a deferred time-out");
}

TEST_F(execution_monitor_test, a_session_keeps_the_handlers_between_calls_and_undoes_a_body_s_changes)
{
    {
        // The handlers stay installed for the lifetime of this object. The braces around it end
        // that lifetime before the last check of the test, which expects the program's own set-up
        // again.
        orvex::detail::monitor_session const session;
        signal_state during;
        EXPECT_EQ(m_monitor.execute(
                      [&] {
                          during = signal_state::capture();
                          return 1;
                      },
                      true, 0),
                  1);
        // Five entries, the fault signals. SIGALRM comes sixth and is not installed, since this
        // call has no time limit.
        for(std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(during.actions[i].handler, monitor_action) << signal_name(monitored_signals[i]);

        // Between calls the monitor's handlers and alternate stack stay: the
        // next call finds them as the first one left them.
        signal_state const between = signal_state::capture();
        expect_same_state(during, between, "between calls");

        // A body replaces handlers, the alternate stack and the mask; the
        // call leaves everything as it found it.
        EXPECT_EQ(m_monitor.execute(
                      [] {
                          // If this default action were left in place, the SIGSEGV raised by the
                          // next call would end the whole test process.
                          std::signal(SIGSEGV, SIG_DFL);
                          struct sigaction sa;
                          std::memset(&sa, 0, sizeof(sa));
                          sa.sa_handler = &previous_handler_b;
                          sigaction(SIGFPE, &sa, nullptr);
                          stack_t ss;
                          ss.ss_sp = s_previous_alt_stack;
                          ss.ss_size = sizeof(s_previous_alt_stack);
                          ss.ss_flags = 0;
                          sigaltstack(&ss, nullptr);
                          sigset_t usr1;
                          sigemptyset(&usr1);
                          sigaddset(&usr1, SIGUSR1);
                          sigprocmask(SIG_BLOCK, &usr1, nullptr);
                          return 2;
                      },
                      true, 0),
                  2);
        expect_same_state(between, signal_state::capture(), "after a body changed the set-up");
        EXPECT_EQ(code_of([&] {
                      m_monitor.execute(
                          [&] {
                              // Captured before the raise, so during shows the set-up with which
                              // the next call started, and not one repaired while the signal was
                              // handled.
                              during = signal_state::capture();
                              return std::raise(SIGSEGV);
                          },
                          true, 0);
                  }),
                  execution_exception::system_fatal_error);
        expect_same_state(between, during, "in the call after the change");

        // A call nested in a session call also leaves what it found, here
        // the body's own handler.
        EXPECT_EQ(m_monitor.execute(
                      [&] {
                          // Puts a handler that is not the monitor's in place inside a running
                          // call. The nested call must bring back this one, while the end of the
                          // outer call must remove it again.
                          std::signal(SIGFPE, &previous_handler_a);
                          signal_state const found = signal_state::capture();
                          EXPECT_EQ(m_monitor.execute([] { return 4; }, true, 3), 4);
                          expect_same_state(found, signal_state::capture(), "after a nested call");
                          return 3;
                      },
                      true, 0),
                  3);
        expect_same_state(between, signal_state::capture(), "after the nesting call");
    }
    expect_restored("after the session");
}

// Every setting of an outer call with every setting of an inner one, each
// ending by returning, by an exception or by a signal it catches: each call
// leaves the set-up as it found it, field by field.
TEST_F(execution_monitor_test, nested_calls_of_every_setting_leave_what_they_found)
{
    enum ending { returns, throws, faults };
    for(setup_case const& outer : setup_cases) {
        for(setup_case const& inner : setup_cases) {
            for(ending e : {returns, throws, faults}) {
                // Without catching in the inner call, SIGFPE could reach the action from SetUp and
                // the body would simply go on, which is not the ending meant here. This skips 18
                // of the 108 combinations and leaves 90.
                if(e == faults && !inner.catch_system_errors)
                    continue;
                SCOPED_TRACE("outer " + describe(outer) + "; inner " + describe(inner) + "; ending "
                             + std::to_string(static_cast<int>(e)));
                m_monitor.execute(
                    [&] {
                        signal_state const found = signal_state::capture();
                        // Reads 0 when the outer call has no limit. The two checks after the inner
                        // call then demand 0 again, since the reading is never negative, so an
                        // inner timer left running would show.
                        long const left = alarm_seconds_left();
                        try {
                            m_monitor.execute(
                                [&]() -> int {
                                    if(e == throws)
                                        throw std::runtime_error("inner");
                                    if(e == faults)
                                        std::raise(SIGFPE);
                                    return 0;
                                },
                                inner.catch_system_errors, inner.timeout);
                        } catch(execution_exception const&) {
                        }
                        expect_same_state(found, signal_state::capture(), "after the inner call");
                        long const left_after = alarm_seconds_left();
                        EXPECT_LE(left_after, left);
                        EXPECT_GE(left_after, left - 1);
                        return 0;
                    },
                    outer.catch_system_errors, outer.timeout);
                expect_restored("after the outer call");
            }
        }
    }
}

// With system errors not caught the caller's own handler runs, receiving
// the signal's own siginfo, and the body goes on after it.
TEST_F(execution_monitor_test, without_catching_the_caller_s_handler_runs_with_the_real_siginfo)
{
    for(int timeout : {0, 5}) {
        SCOPED_TRACE("timeout " + std::to_string(timeout));
        install_recording_action(SIGFPE);
        signal_state const before = signal_state::capture();
        int const result = m_monitor.execute(
            [] {
                sigval value;
                value.sival_int = 42;
                // sigqueue is used and not raise because it sends a value along and marks the
                // signal as SI_QUEUE. Finding both in the handler shows that the original siginfo
                // arrived. A self-sent, unblocked signal is delivered before sigqueue returns when
                // no other thread can take it.
                sigqueue(getpid(), SIGFPE, value);
                return 7;
            },
            false, timeout);
        EXPECT_EQ(result, 7);
        EXPECT_EQ(s_received_signal, SIGFPE);
        EXPECT_EQ(s_received_code, SI_QUEUE);
        EXPECT_EQ(s_received_value, 42);
        expect_same_state(before, signal_state::capture(), "after the call");
    }
}

// Between the calls of a session the monitor's handlers stay; a signal that
// reaches them there goes to the program's own action with its own siginfo,
// and the next call catches again.
TEST_F(execution_monitor_test, a_signal_between_session_calls_reaches_the_program_with_its_siginfo)
{
    install_recording_action(SIGABRT);
    signal_state const before = signal_state::capture();
    {
        orvex::detail::monitor_session const session;
        // The first call of the session is what puts the monitor's handlers in place. Without it
        // the signal below would go straight to recording_action and the test would show nothing
        // about passing it on.
        EXPECT_EQ(m_monitor.execute([] { return 1; }, true, 0), 1);
        sigval value;
        value.sival_int = 77;
        sigqueue(getpid(), SIGABRT, value);
        EXPECT_EQ(s_received_signal, SIGABRT);
        EXPECT_EQ(s_received_code, SI_QUEUE);
        EXPECT_EQ(s_received_value, 77);
        // Cleared so that the last check can tell whether the SIGABRT raised inside the next call
        // was also passed on to the program. It must not be.
        s_received_signal = 0;
        EXPECT_EQ(code_of([&] { m_monitor.execute([] { return std::raise(SIGABRT); }, true, 0); }),
                  execution_exception::system_error);
        EXPECT_EQ(s_received_signal, 0) << "the call caught it";
    }
    expect_same_state(before, signal_state::capture(), "after the session");
}

TEST_F(execution_monitor_test, report_error_joins_both_parts_within_the_buffer)
{
    using orvex::detail::REPORT_ERROR_BUFFER_SIZE;
    using orvex::detail::report_error;

    struct row {
        std::string msg1;
        std::string msg2;
        std::string expected;
    };
    std::string const prefix = "C string: "; // 10 characters
    // The buffer of 512 leaves 511 characters beside the terminator. With the 10-character prefix,
    // 501 more fit exactly and the 502nd is dropped. In the last row each part is cut at its own
    // first NUL, so "ab" and "ef" join to "abef".
    std::vector<row> const rows = {
        {prefix, "", prefix},
        {prefix, std::string(501, 'a'), prefix + std::string(501, 'a')},   // exactly 511
        {prefix, std::string(502, 'a'), prefix + std::string(501, 'a')},   // one too many
        {prefix, std::string(5000, 'a'), prefix + std::string(501, 'a')},
        {"", std::string(600, 'b'), std::string(511, 'b')},
        {"signal: memory access violation", "", "signal: memory access violation"},
        {std::string("ab\0cd", 5), std::string("ef\0gh", 5), "abef"},
    };
    EXPECT_EQ(REPORT_ERROR_BUFFER_SIZE, 512u);
    for(row const& r : rows) {
        try {
            report_error(execution_exception::timeout_error, orvex::unit_test::const_string(r.msg1),
                         orvex::unit_test::const_string(r.msg2));
        } catch(execution_exception const& ex) {
            EXPECT_EQ(ex.code(), execution_exception::timeout_error);
            EXPECT_EQ(text_of(ex), r.expected) << "parts of " << r.msg1.size() << " and " << r.msg2.size();
        }
    }
}

// A fault that is not caught ends the process the way it would without the
// monitor, while the time limit still works.
TEST(execution_monitor_death_test, a_fault_is_not_caught_when_system_errors_are_not)
{
    // The statement runs in a child process, so its death can be observed. This is a plain TEST
    // without the fixture, because the handler SetUp installs for SIGSEGV would run and let raise
    // return. The exit with 0 makes a call that merely returned differ from the expected death by
    // signal.
    EXPECT_EXIT(
        {
            execution_monitor monitor;
            monitor.execute([] { return std::raise(SIGSEGV); }, false, 0);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // Raising SIGALRM directly avoids waiting for the 5 seconds. The exit code tells the outcomes
    // apart: 3 for a time-out, 4 for an execution_exception with another code, 0 if the call
    // returned.
    EXPECT_EXIT(
        {
            execution_monitor monitor;
            try {
                monitor.execute([] { return std::raise(SIGALRM); }, false, 5);
            } catch(execution_exception const& ex) {
                std::exit(ex.code() == execution_exception::timeout_error ? 3 : 4);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
}

} // namespace
