// A case that expects more failures than it has.
#include <orvex/test.hpp>

using orvex::unit_test::expected_failures;

ORVEX_TEST_WITH(two_known_bugs, expected_failures(2))
{
    ORVEX_CHECK_EQUAL(2 * 2, 5);
    ORVEX_CHECK_EQUAL(3 * 3, 9); // this bug was fixed
}
