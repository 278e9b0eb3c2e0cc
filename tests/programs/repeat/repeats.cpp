// Test cases for --repeat: one always passes, one fails in its second run
// only (as a flaky case does) and one depends on it, one expects a failure
// and makes none, then two, then none, and one in a suite makes two checks.
#include <orvex/test.hpp>

using orvex::unit_test::depends_on;
using orvex::unit_test::expected_failures;

ORVEX_TEST(steady)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(flaky)
{
    static int runs = 0;
    ++runs;
    ORVEX_CHECK_MESSAGE(runs != 2, "fails in run " << runs);
}

// Skipped in the repetition where "flaky" fails.
ORVEX_TEST_WITH(after_flaky, depends_on("flaky"))
{
    ORVEX_CHECK(true);
}

// Fails in its second run, with one failure more than it expects: the other
// runs, which make one fewer, do not make up for it.
ORVEX_TEST_WITH(expects_one, expected_failures(1))
{
    static int runs = 0;
    ++runs;
    if(runs == 2) {
        ORVEX_CHECK_MESSAGE(false, "first of two");
        ORVEX_CHECK_MESSAGE(false, "second of two");
    }
}

ORVEX_SUITE_BEGIN(inner)
ORVEX_TEST(counted)
{
    ORVEX_CHECK(1 + 1 == 2);
    ORVEX_CHECK(true);
}
ORVEX_SUITE_END()
