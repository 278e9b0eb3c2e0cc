// ORVEX_CAPTURE: named values shown with the failures and exceptions of
// its scope, printed as a check prints them, with the values they have
// when a failure shows them.
#include <orvex/test.hpp>

#include <stdexcept>
#include <string>
#include <vector>

ORVEX_TEST(values)
{
    int width = 3;
    std::string const name = "box";
    ORVEX_CAPTURE(width, name, width * 2);
    width = 4;
    ORVEX_CHECK(width < 2);
    {
        ORVEX_CAPTURE(std::vector<int>{1, 2}.size());
        ORVEX_CHECK(name.empty());
    }
    ORVEX_TEST_CONTEXT("step " << 1);
    ORVEX_CAPTURE('x', 1.5, true);
    ORVEX_CHECK_EQUAL(width, 5);
}

ORVEX_TEST(exception)
{
    double const ratio = 0.25;
    ORVEX_CAPTURE(ratio);
    throw std::runtime_error("lost");
}
