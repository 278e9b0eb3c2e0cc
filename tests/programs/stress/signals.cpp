// Test cases that change the process's signal handling and leave it so: the
// cases after them must still get the monitor's handlers and their own time
// limits. The last case faults in the way the environment variable
// STRESS_LAST_FAULT names (segv or stack_overflow); that is critical and
// ends the run, so one case after it is never run.
#include <orvex/test/unit_test.hpp>

#include "../../support/faults.hpp"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

int const fault_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGTRAP, SIGALRM};

// A handler that must never run: it says so and ends the process with an
// exit code no result gives.
extern "C" void stray_handler(int)
{
    char const text[] = "a handler left by an earlier test case ran\n";
    ssize_t const written = write(2, text, sizeof(text) - 1);
    (void)written;
    _exit(3);
}

void install_stray_handlers()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = &stray_handler;
    sigemptyset(&action.sa_mask);
    for(int sig : fault_signals)
        ORVEX_REQUIRE(sigaction(sig, &action, nullptr) == 0);
}

// An alternate signal stack that is unmapped right after it is installed: a
// signal delivered on it would kill the process.
void install_dead_alternate_stack()
{
    std::size_t const size = 64 * 1024;
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ORVEX_REQUIRE(memory != MAP_FAILED);
    stack_t stack;
    stack.ss_sp = memory;
    stack.ss_size = size;
    stack.ss_flags = 0;
    ORVEX_REQUIRE(sigaltstack(&stack, nullptr) == 0);
    ORVEX_REQUIRE(munmap(memory, size) == 0);
}

volatile unsigned long spin_counter = 0;

// A page that faults on every access, unlike a null pointer it is no
// undefined behaviour to the compiler, so the fault really happens.
int* unmapped_page()
{
    long const page = sysconf(_SC_PAGESIZE);
    void* memory = mmap(nullptr, static_cast<std::size_t>(page), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<int*>(memory);
}


} // namespace

ORVEX_TEST(leaves_handlers_alarm_and_dead_stack)
{
    install_stray_handlers();
    install_dead_alternate_stack();
    alarm(100);
    ORVEX_CHECK(true);
}

ORVEX_TEST_WITH(runs_past_its_time_limit, orvex::unit_test::timeout(1))
{
    for(;;)
        ++spin_counter;
}

ORVEX_TEST(leaves_handlers_again)
{
    install_stray_handlers();
    install_dead_alternate_stack();
    ORVEX_CHECK(true);
}

ORVEX_TEST(aborts)
{
    std::abort();
}

ORVEX_TEST(leaves_handlers_once_more)
{
    install_stray_handlers();
    install_dead_alternate_stack();
    ORVEX_CHECK(true);
}

ORVEX_TEST(faults)
{
    char const* fault = std::getenv("STRESS_LAST_FAULT");
    ORVEX_REQUIRE(fault != nullptr);
    ORVEX_CHECKPOINT("faulting with " << fault);
    if(std::strcmp(fault, "stack_overflow") == 0) {
        test_faults::cap_stack_size();
        ORVEX_CHECK(test_faults::recurse(0) != 0);
    } else {
        int* page = unmapped_page();
        ORVEX_REQUIRE(page != nullptr);
        *static_cast<int volatile*>(page) = 1;
    }
    ORVEX_ERROR("the fault did not happen");
}

ORVEX_TEST(never_runs)
{
    ORVEX_ERROR("ran after a critical error");
}
