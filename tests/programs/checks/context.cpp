// Scoped contexts: shown with the failures and exceptions inside them,
// nested, built from the values their operands have when a failure shows
// them, and gone with their scope.
#include <orvex/test/unit_test.hpp>

#include <stdexcept>
#include <string>

ORVEX_TEST(rows)
{
    int const table[][3] = {{1, 2, 3}, {4, 0, 6}};
    for(int row = 0; row < 2; ++row) {
        ORVEX_TEST_CONTEXT("row " << row);
        for(int column = 0; column < 3; ++column) {
            ORVEX_TEST_CONTEXT("column " << column);
            ORVEX_CHECK_GT(table[row][column], 0);
        }
    }
    ORVEX_CHECK_EQUAL(table[0][0], 2);
}

ORVEX_TEST(levels)
{
    int step = 0;
    ORVEX_TEST_CONTEXT("step " << step);
    step = 2;
    ORVEX_WARN(step == 0);
    ORVEX_CHECK_MESSAGE(step == 0, "step is " << step);
    ORVEX_CHECK_THROW(throw std::runtime_error("boom"), std::logic_error);
    ORVEX_REQUIRE(step == 1);
}

ORVEX_TEST(exception_inside)
{
    std::string const name = "a.txt";
    try {
        ORVEX_TEST_CONTEXT("handled " << name);
        throw std::runtime_error("caught here");
    } catch(std::runtime_error const&) {
    }
    ORVEX_CHECK(name.empty());
    ORVEX_TEST_CONTEXT("loading " << name);
    {
        ORVEX_TEST_CONTEXT("line 3");
        throw std::runtime_error("bad file");
    }
}
