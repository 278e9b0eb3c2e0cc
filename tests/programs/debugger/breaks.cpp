// A failing check for --break_on_failure: under a debugger the run stops
// there once, and goes on when continued; a failed WARN does not stop it.
#include <orvex/test.hpp>

ORVEX_TEST(passes)
{
    ORVEX_CHECK(1 + 1 == 2);
}

ORVEX_TEST(fails)
{
    int const answer = 41;
    ORVEX_WARN(answer == 42);
    ORVEX_CHECK_EQUAL(answer, 42);
}

ORVEX_TEST(after) {}
