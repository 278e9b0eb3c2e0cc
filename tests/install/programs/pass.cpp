// A passing test program of declared test cases, the way a user writes one.
#include <orvex/test/unit_test.hpp>

#include <string>

ORVEX_TEST(arithmetic)
{
    ORVEX_CHECK_EQUAL(6 * 7, 42);
}

ORVEX_SUITE_BEGIN(text)

ORVEX_TEST(length)
{
    ORVEX_REQUIRE_EQUAL(std::string("abc").size(), 3u);
}

ORVEX_SUITE_END()
