// Declared test cases, first translation unit: a top-level case, a suite
// with a fixture case, and a nested suite with expected failures.
#include <orvex/test/unit_test.hpp>

#include <iostream>

#include "tracked_fixture.hpp"

ORVEX_TEST(top_level)
{
    ORVEX_CHECK(1 + 1 == 2);
}

ORVEX_SUITE_BEGIN(shapes)

ORVEX_TEST(square)
{
    ORVEX_CHECK_EQUAL(4 * 4, 16);
}

ORVEX_FIXTURE_TEST(fixture_first, tracked_fixture)
{
    value += 1;
    ORVEX_CHECK_EQUAL(value, 2);
    ORVEX_CHECK_EQUAL(tracked_fixture::alive, 1);
}

ORVEX_SUITE_BEGIN(nested)

ORVEX_TEST_WITH(expects_two, orvex::unit_test::expected_failures(2))
{
    ORVEX_CHECK_EQUAL(1, 2);
    ORVEX_CHECK_EQUAL(3, 4);
}

ORVEX_SUITE_END()

ORVEX_SUITE_END()
