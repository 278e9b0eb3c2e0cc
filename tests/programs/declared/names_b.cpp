// Free-text names and reopened suites: second translation unit, whose cases
// join the suites of the first.
#include <orvex/test/unit_test.hpp>

ORVEX_SUITE_BEGIN("default")

ORVEX_TEST("from the second file") {}

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN(reopened)
ORVEX_SUITE_BEGIN("inner suite")

ORVEX_TEST(deep)
{
    ORVEX_CHECK(false);
}

ORVEX_SUITE_END()
ORVEX_SUITE_END()
