// One of each line that has a colour: a passed check, a warning, a failed
// check, an exception.
#include <orvex/test/unit_test.hpp>

#include <stdexcept>

ORVEX_TEST(passes)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(warns_and_fails)
{
    ORVEX_WARN(1 == 2);
    ORVEX_CHECK(1 == 2);
}

ORVEX_TEST(throws)
{
    throw std::runtime_error("boom");
}
