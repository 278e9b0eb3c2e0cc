// The second declaration of parsing/empty_input.
#include <orvex/test/unit_test.hpp>

ORVEX_SUITE_BEGIN(parsing)

ORVEX_TEST(empty_input)
{
    ORVEX_CHECK(false);
}

ORVEX_SUITE_END()
