// Test cases that skip themselves at run time: with a reason, without one,
// after a failure (the case stays failed), and inside a suite.
#include <orvex/test/unit_test.hpp>

#include <iostream>

ORVEX_TEST(needs_network)
{
    int const retries = 3;
    ORVEX_CHECK(retries > 0);
    ORVEX_SKIP("no network after " << retries << " tries");
    std::cout << "not reached\n";
}

ORVEX_TEST(plain_pass)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(fails_then_skips)
{
    ORVEX_CHECK(false);
    ORVEX_SKIP("too late");
}

ORVEX_SUITE_BEGIN(platform)

ORVEX_TEST(no_reason)
{
    ORVEX_SKIP("");
}

ORVEX_SUITE_END()
