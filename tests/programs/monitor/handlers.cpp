// The signal set-up each test case starts with: the library's handlers and
// alternate stack, also after a case replaced them with signal(),
// sigaction() and sigaltstack(); and the program's own once the run is over.
// The program installs its own before the run, and checks them at exit;
// with KEEP_DEFAULT_ACTIONS set it keeps what it started with (the default
// actions, or a sanitizer's) and checks that.
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <signal.h>

namespace {

int const fault_signals[] = {SIGFPE, SIGTRAP, SIGSEGV, SIGBUS, SIGABRT};

extern "C" void program_handler(int) {}
extern "C" void case_handler(int) {}

char s_program_stack[64 * 1024];
char s_case_stack[64 * 1024];

void (*handler_of(int sig))(int)
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sigaction(sig, nullptr, &sa);
    return sa.sa_handler;
}

void* alternate_stack()
{
    stack_t ss;
    sigaltstack(nullptr, &ss);
    return ss.ss_sp;
}

void install_stack(char* memory, std::size_t size)
{
    stack_t ss;
    ss.ss_sp = memory;
    ss.ss_size = size;
    ss.ss_flags = 0;
    sigaltstack(&ss, nullptr);
}

bool s_keep_defaults = false;
void (*s_start_handlers[sizeof(fault_signals) / sizeof(int)])(int);
stack_t s_start_stack;

// At exit, after the run: the program's own set-up is back.
void check_program_setup()
{
    stack_t ss;
    sigaltstack(nullptr, &ss);
    bool back = s_keep_defaults ? ss.ss_sp == s_start_stack.ss_sp && (ss.ss_flags & SS_DISABLE) == (s_start_stack.ss_flags & SS_DISABLE)
                                : ss.ss_sp == s_program_stack;
    for(std::size_t i = 0; i < sizeof(fault_signals) / sizeof(int); ++i)
        back = back && handler_of(fault_signals[i]) == (s_keep_defaults ? s_start_handlers[i] : &program_handler);
    std::printf("after the run: %s\n", back ? "the program's own handlers and alternate stack" : "NOT the program's own");
}

struct program_setup {
    program_setup()
    {
        s_keep_defaults = std::getenv("KEEP_DEFAULT_ACTIONS") != nullptr;
        for(std::size_t i = 0; i < sizeof(fault_signals) / sizeof(int); ++i)
            s_start_handlers[i] = handler_of(fault_signals[i]);
        sigaltstack(nullptr, &s_start_stack);
        if(!s_keep_defaults) {
            for(int sig : fault_signals)
                std::signal(sig, &program_handler);
            install_stack(s_program_stack, sizeof(s_program_stack));
        }
        std::atexit(&check_program_setup);
    }
} const s_program_setup;

bool has_library_action(int sig)
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sigaction(sig, nullptr, &sa);
    return (sa.sa_flags & SA_SIGINFO) != 0 && sa.sa_sigaction == &execution_monitor_signal_action;
}

void check_library_setup()
{
    for(int sig : fault_signals)
        ORVEX_CHECK_MESSAGE(has_library_action(sig), "the library's handler of " << sig);
    ORVEX_CHECK(alternate_stack() != s_program_stack);
    ORVEX_CHECK(alternate_stack() != s_case_stack);
}

} // namespace

ORVEX_TEST(starts_with_the_library_set_up)
{
    check_library_setup();
}

ORVEX_TEST(replaces_it_with_signal)
{
    for(int sig : fault_signals)
        std::signal(sig, &case_handler);
}

ORVEX_TEST(after_signal)
{
    check_library_setup();
}

ORVEX_TEST(replaces_it_with_sigaction_and_sigaltstack)
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = &case_handler;
    sigemptyset(&sa.sa_mask);
    for(int sig : fault_signals)
        sigaction(sig, &sa, nullptr);
    install_stack(s_case_stack, sizeof(s_case_stack));
}

ORVEX_TEST(after_sigaction_and_sigaltstack)
{
    check_library_setup();
}

ORVEX_TEST(replaces_one_then_aborts)
{
    std::signal(SIGFPE, &case_handler);
    std::abort();
}

ORVEX_TEST(after_abort)
{
    check_library_setup();
    std::raise(SIGFPE);
}
