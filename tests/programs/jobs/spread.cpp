// Cases that take a little while, so that they spread over the workers,
// with dependencies from one worker's cases to another's: a case starts
// only once what it depends on finished, and is skipped when that failed.
#include <orvex/test/unit_test.hpp>

#include <chrono>
#include <iostream>
#include <thread>

using orvex::unit_test::depends_on;

namespace {

void pause_ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

ORVEX_SUITE_BEGIN(producers)

ORVEX_TEST(slow_pass)
{
    // Both needs_slow_pass and the suite after_producer depend on this case, so the 150 ms hold
    // them back while independent cases can go on.
    pause_ms(150);
    std::cout << "slow_pass done\n";
    ORVEX_CHECK(true);
}

ORVEX_TEST(slow_fail)
{
    pause_ms(100);
    // Fails only after the 100 ms pause, so needs_slow_fail has to wait for the result before it
    // can be skipped.
    ORVEX_CHECK_EQUAL(1, 0);
}

ORVEX_TEST(quick)
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN(consumers)

ORVEX_TEST_WITH(needs_slow_pass, depends_on("producers/slow_pass"))
{
    std::cout << "needs_slow_pass runs\n";
    ORVEX_CHECK(true);
}

ORVEX_TEST_WITH(needs_slow_fail, depends_on("producers/slow_fail"))
{
    std::cout << "needs_slow_fail must not run\n";
}

// End of a chain of three: slow_pass, then needs_slow_pass, then this case.
ORVEX_TEST_WITH(needs_needs, depends_on("consumers/needs_slow_pass"))
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN_WITH(after_consumers, depends_on("consumers"))

ORVEX_TEST(in_skipped_suite)
{
    // The suite depends on all of consumers, where needs_slow_fail is skipped because slow_fail
    // fails; this text in the output would show that the skip was missed.
    std::cout << "in_skipped_suite must not run\n";
}

ORVEX_TEST(also_in_skipped_suite)
{
    std::cout << "also_in_skipped_suite must not run\n";
}

ORVEX_TEST(third_in_skipped_suite)
{
    std::cout << "third_in_skipped_suite must not run\n";
}

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN_WITH(after_producer, depends_on("producers/slow_pass"))

ORVEX_TEST(one)
{
    pause_ms(20);
    ORVEX_CHECK(true);
}

ORVEX_TEST(two)
{
    pause_ms(20);
    ORVEX_CHECK(true);
}

ORVEX_SUITE_END()

ORVEX_TEST(many_0) { pause_ms(30); ORVEX_CHECK(true); }
// The eight many_ cases depend on nothing: 8 x 30 ms is 240 ms of pauses in one process, about 60
// ms over four workers.
ORVEX_TEST(many_1) { pause_ms(30); ORVEX_CHECK(true); }
ORVEX_TEST(many_2) { pause_ms(30); ORVEX_CHECK(true); }
ORVEX_TEST(many_3) { pause_ms(30); ORVEX_CHECK(true); }
ORVEX_TEST(many_4) { pause_ms(30); ORVEX_CHECK(true); }
ORVEX_TEST(many_5) { pause_ms(30); ORVEX_CHECK(true); }
ORVEX_TEST(many_6) { pause_ms(30); ORVEX_CHECK(true); }
ORVEX_TEST(many_7) { pause_ms(30); ORVEX_CHECK(true); }
