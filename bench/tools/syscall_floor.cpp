// The system calls a monitored test case cannot do without, and nothing
// else: per case an alternate signal stack set and put back (sigaltstack
// twice), handlers for five signals installed and restored (sigaction ten
// times) and the processor clock read before and after (clock twice). With
// BENCH_SAVE_MASK set, also the signal mask read that a sigsetjmp saving
// the mask makes (sigprocmask once).
//
//   BENCH_N=<cases> [BENCH_SAVE_MASK=1] syscall_floor
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

char stack_memory[64 * 1024];

void on_signal(int) {}

int const signals[] = {SIGFPE, SIGTRAP, SIGSEGV, SIGBUS, SIGABRT};

} // namespace

int main()
{
    char const* text = std::getenv("BENCH_N");
    long const cases = text ? std::atol(text) : 0;
    bool const save_mask = std::getenv("BENCH_SAVE_MASK") != nullptr;

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = &on_signal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);

    stack_t alt;
    alt.ss_sp = stack_memory;
    alt.ss_flags = 0;
    alt.ss_size = sizeof stack_memory;

    std::clock_t spent = 0;
    for(long i = 0; i < cases; ++i) {
        std::clock_t const start = std::clock();
        stack_t old_alt;
        sigaltstack(&alt, &old_alt);
        sigset_t mask;
        if(save_mask)
            sigprocmask(SIG_BLOCK, nullptr, &mask);
        struct sigaction old[5];
        for(int s = 0; s < 5; ++s)
            sigaction(signals[s], &action, &old[s]);
        for(int s = 0; s < 5; ++s)
            sigaction(signals[s], &old[s], nullptr);
        sigaltstack(&old_alt, nullptr);
        spent += std::clock() - start;
    }
    // Uses the clock readings, so that nothing above can be left out.
    return spent < 0 ? 1 : 0;
}
