// Test cases that leave the signals the monitor handles blocked: the cases
// after them must still get their time limit and have a memory fault
// reported.
#include <orvex/test/unit_test.hpp>

#include <sys/mman.h>
#include <unistd.h>

#include <csignal>

namespace {

void block_monitored_signals()
{
    sigset_t set;
    sigemptyset(&set);
    for(int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGTRAP, SIGALRM})
        sigaddset(&set, sig);
    ORVEX_REQUIRE(sigprocmask(SIG_BLOCK, &set, nullptr) == 0);
}

volatile unsigned long spin_counter = 0;

} // namespace

ORVEX_TEST(leaves_signals_blocked)
{
    block_monitored_signals();
    ORVEX_CHECK(true);
}

ORVEX_TEST_WITH(runs_past_its_time_limit, orvex::unit_test::timeout(1))
{
    for(;;)
        ++spin_counter;
}

ORVEX_TEST(leaves_signals_blocked_again)
{
    block_monitored_signals();
    ORVEX_CHECK(true);
}

ORVEX_TEST(faults)
{
    long const page = sysconf(_SC_PAGESIZE);
    void* memory = mmap(nullptr, static_cast<std::size_t>(page), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ORVEX_REQUIRE(memory != MAP_FAILED);
    *static_cast<int volatile*>(memory) = 1;
    ORVEX_ERROR("the fault did not happen");
}
