// Two declared cases of one name in one suite, from two files: the program
// stops before any test runs.
#include <orvex/test/unit_test.hpp>

ORVEX_SUITE_BEGIN(parsing)

ORVEX_TEST(empty_input)
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_END()

// The same name in another suite is another case.
ORVEX_TEST(empty_input) {}
