// Decorations: expected failures, a time limit and a dependency.
#include <orvex/test.hpp>

using orvex::unit_test::depends_on;
using orvex::unit_test::expected_failures;
using orvex::unit_test::timeout;

// A known bug: the case passes as long as it fails exactly once.
ORVEX_TEST_WITH(known_bug, expected_failures(1))
{
    ORVEX_CHECK_EQUAL(2 * 2, 5);
}

// The body must end within 2 seconds.
ORVEX_TEST_WITH(quick, timeout(2))
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_BEGIN(network)

ORVEX_TEST(connect)
{
    ORVEX_ERROR("no route to host");
}

// Runs only when network/connect passed; decorations combine with *.
ORVEX_TEST_WITH(send, depends_on("network/connect") * timeout(5))
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_END()
