// The recovery watchdog ends a run only when it makes no progress: after a
// recovered signal, an observer takes longer than the watchdog's bound to
// hear that the case finished, but writes a log entry every 100 ms, so the
// run goes on to the next case. The bound is set to 300 ms (WATCHDOG_MS).
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstdlib>

#include <time.h>

namespace {

void sleep_ms(long ms)
{
    timespec t;
    t.tv_sec = 0;
    t.tv_nsec = ms * 1000000;
    while(nanosleep(&t, &t) != 0) {
    }
}

// Writes five messages, 100 ms apart, when the faulting case finishes.
struct slow_listener : orvex::unit_test::test_observer {
    void test_start(orvex::unit_test::counter_t) override {}
    void test_finish() override {}
    void test_aborted() override {}
    void test_unit_start(orvex::unit_test::test_unit const&) override {}
    void test_unit_finish(orvex::unit_test::test_unit const& tu, unsigned long) override
    {
        if(tu.p_name.get() != "faults")
            return;
        for(int i = 1; i <= 5; ++i) {
            sleep_ms(100);
            ORVEX_MESSAGE("still writing " << i);
        }
    }
    void test_unit_skipped(orvex::unit_test::test_unit const&) override {}
    void test_unit_aborted(orvex::unit_test::test_unit const&) override {}
    void assertion_result(bool) override {}
    void exception_caught(orvex::execution_exception const&) override {}
} s_listener;

struct watchdog_bound {
    watchdog_bound()
    {
        if(char const* ms = std::getenv("WATCHDOG_MS"))
            orvex::detail::set_recovery_watchdog_bound(std::atol(ms));
    }
} const s_bound;

} // namespace

ORVEX_TEST(listens)
{
    orvex::unit_test::framework::register_observer(s_listener);
    ORVEX_CHECK(true);
}

ORVEX_TEST(faults)
{
    std::raise(SIGFPE);
}

ORVEX_TEST(runs_after)
{
    ORVEX_CHECK(true);
}
