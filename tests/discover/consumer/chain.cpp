// Dependencies between cases as CTest sees them: a case whose dependency
// fails is skipped, and so is one that skips itself.
#include <orvex/test.hpp>

using orvex::unit_test::depends_on;

ORVEX_TEST(base)
{
    ORVEX_CHECK_MESSAGE(false, "the base fails");
}

ORVEX_TEST_WITH(dependent, depends_on("base")) {}

ORVEX_SUITE_BEGIN_WITH(after, depends_on("base"))
ORVEX_TEST(inner) {}
ORVEX_SUITE_END()

ORVEX_TEST_WITH(on_suite, depends_on("after")) {}

ORVEX_TEST(good) {}
ORVEX_TEST_WITH(needs_good, depends_on("good")) {}

ORVEX_TEST(skips_itself)
{
    ORVEX_SKIP("not today");
}
