// A failed ORVEX_REQUIRE and an exception that escape a thread's function:
// each is reported against its test case, which ends; the log, the report
// and the cases after them go on as usual.
#include <orvex/test/unit_test.hpp>

#include <stdexcept>
#include <thread>

ORVEX_TEST(require_escapes_a_thread)
{
    std::thread t([] { ORVEX_REQUIRE(1 == 2); });
    t.join();
}

ORVEX_TEST(exception_escapes_a_thread)
{
    std::thread t([] { throw std::runtime_error("lost in a thread"); });
    t.join();
}

ORVEX_TEST(require_caught_at_the_thread_s_top)
{
    std::thread t([] {
        try {
            ORVEX_REQUIRE(2 == 3);
        } catch(orvex::execution_aborted const&) {
        }
    });
    t.join();
}

ORVEX_TEST(runs_after)
{
    ORVEX_CHECK(true);
}
