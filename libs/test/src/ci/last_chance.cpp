// The last-chance handler. During the run the execution monitor's handlers
// for the fault signals stand in for these and pass on every fault that no
// monitored call catches, so a fault it catches never reaches here.
#include "ci/last_chance.hpp"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace orvex {
namespace unit_test {
namespace last_chance {

namespace {

int const taken_signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
std::size_t const taken_count = sizeof(taken_signals) / sizeof(taken_signals[0]);

saver volatile s_saver = nullptr;
volatile std::sig_atomic_t s_saved = 0;
// The process that runs the tests: a child made by fork() saves nothing.
pid_t s_armed_pid = 0;
struct sigaction s_old_actions[taken_count];
bool s_taken[taken_count];
bool s_exit_hooked = false;

// A stack of its own, so that a stack overflow can still be reported.
char s_stack_memory[64 * 1024];
bool s_stack_installed = false;
stack_t s_old_stack;

void run_saver(int signal_number)
{
    saver const save = s_saver;
    if(!save || s_saved || getpid() != s_armed_pid)
        return;
    s_saved = 1;
    save(signal_number);
}

extern "C" void last_chance_signal_handler(int sig)
{
    run_saver(sig);
    // SA_RESETHAND put the default action back; the signal is blocked until
    // the handler returns, and then ends the process. A fault signal comes
    // back anyway when the faulting instruction runs again.
    raise(sig);
}

extern "C" void last_chance_at_exit()
{
    run_saver(0);
}

} // namespace

void arm(saver save)
{
    s_saved = 0;
    s_armed_pid = getpid();
    s_saver = save;

    // Registered at the start of the run, after the framework's own guard
    // against a premature exit, so that this one runs first.
    if(!s_exit_hooked) {
        s_exit_hooked = true;
        std::atexit(&last_chance_at_exit);
        std::at_quick_exit(&last_chance_at_exit);
    }

    stack_t current;
    if(sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ss;
        ss.ss_sp = s_stack_memory;
        ss.ss_flags = 0;
        ss.ss_size = sizeof(s_stack_memory);
        s_stack_installed = sigaltstack(&ss, &s_old_stack) == 0;
    }

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = &last_chance_signal_handler;
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_ONSTACK);
    sigemptyset(&action.sa_mask);
    // No other taken signal interrupts the saver.
    for(int sig : taken_signals)
        sigaddset(&action.sa_mask, sig);

    for(std::size_t i = 0; i < taken_count; ++i) {
        s_taken[i] = false;
        struct sigaction current_action;
        if(sigaction(taken_signals[i], nullptr, &current_action) != 0 || current_action.sa_handler != SIG_DFL
           || (current_action.sa_flags & SA_SIGINFO))
            continue;
        s_taken[i] = sigaction(taken_signals[i], &action, &s_old_actions[i]) == 0;
    }
}

void disarm()
{
    s_saver = nullptr;
    for(std::size_t i = 0; i < taken_count; ++i) {
        if(s_taken[i])
            sigaction(taken_signals[i], &s_old_actions[i], nullptr);
        s_taken[i] = false;
    }
    if(s_stack_installed) {
        sigaltstack(&s_old_stack, nullptr);
        s_stack_installed = false;
    }
}

} // namespace last_chance
} // namespace unit_test
} // namespace orvex
