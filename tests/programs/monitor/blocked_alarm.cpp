// A body that blocks SIGALRM on its own thread while another thread runs:
// the time-out that the system then delivers to the other thread is sent on
// to the runner's thread, where it waits; when it has not got through after
// the watchdog's bound (300 ms here, WATCHDOG_MS), the run ends with the
// results so far and exit code 200 instead of hanging.
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/unit_test.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <signal.h>

namespace {

struct watchdog_bound {
    watchdog_bound()
    {
        if(char const* ms = std::getenv("WATCHDOG_MS"))
            orvex::detail::set_recovery_watchdog_bound(std::atol(ms));
    }
} const s_bound;

volatile unsigned long s_spin = 0;

} // namespace

ORVEX_TEST(passes_first)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST_WITH(blocks_the_alarm, orvex::unit_test::timeout(1))
{
    std::thread([] {
        for(;;)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }).detach();
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm_only, nullptr);
    for(;;)
        ++s_spin;
}

ORVEX_TEST(never_runs)
{
    ORVEX_CHECK(true);
}
