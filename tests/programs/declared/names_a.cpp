// Free-text names, suites reopened in one file and across two, typed and
// data-driven cases: first translation unit.
#include <orvex/test/unit_test.hpp>

#include <string>
#include <utility>
#include <vector>

// A keyword cannot be an identifier, so this name has to be quoted.
ORVEX_SUITE_BEGIN("default")

ORVEX_TEST("Basic options")
{
    ORVEX_CHECK_EQUAL(std::string("a b"), "a b");
}

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN(reopened)

ORVEX_TEST(first) {}

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN(reopened)

ORVEX_TEST("std::filesystem::path")
{
    ORVEX_CHECK_EQUAL(1, 2);
}

ORVEX_SUITE_END()

ORVEX_TEST("say \"hi\" \x41" "nd more") {}

ORVEX_TEST("const") {}

namespace {
struct counter {
    int count = 3;
};
} // namespace

ORVEX_FIXTURE_TEST("with a fixture", counter)
{
    // The fixture's member is used by its bare name and starts at 3, so this fails.
    ORVEX_CHECK_EQUAL(count, 4);
}

ORVEX_TEMPLATE_TEST(sizes, T, int, std::pair<int, int>, double)
{
    // The comma inside the pair type also splits macro arguments. Where int has four bytes, the
    // pair takes eight and fails the strict bound.
    ORVEX_CHECK_LT(sizeof(T), 8u);
}

namespace {
struct doubling_row {
    std::string name;
    int input;
    int expected;
};
// The last row is wrong on purpose: 2 * 2 is 4, not 5.
std::vector<doubling_row> const doubling_rows = {{"zero", 0, 0}, {"one", 1, 2}, {"two", 2, 5}};
} // namespace

ORVEX_DATA_TEST(doubling, row, doubling_rows)
{
    ORVEX_CHECK_EQUAL(row.input * 2, row.expected);
}

ORVEX_DATA_TEST(odd, number, {1, 3, 4})
{
    ORVEX_CHECK_EQUAL(number % 2, 1);
}
