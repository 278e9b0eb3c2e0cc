// A first test program. The library supplies main; the program only
// declares its test cases.
#include <orvex/test.hpp>

#include <string>
#include <vector>

int add(int a, int b)
{
    return a + b;
}

// A test case of the master suite.
ORVEX_TEST(adding)
{
    ORVEX_CHECK(add(2, 2) == 4);
    ORVEX_CHECK_EQUAL(add(1, 2), 3);
}

// A suite groups the cases declared up to its end.
ORVEX_SUITE_BEGIN(stack)

// Each fixture case runs in a fresh object of this class: made before the
// body, destroyed after it.
struct filled_stack {
    filled_stack() : items{1, 2, 3} {}
    std::vector<int> items;
};

ORVEX_FIXTURE_TEST(pop, filled_stack)
{
    items.pop_back();
    ORVEX_CHECK_EQUAL(items.size(), 2u);
}

ORVEX_FIXTURE_TEST(top, filled_stack)
{
    // pop took an element from its own object, not from this one.
    ORVEX_REQUIRE_EQUAL(items.size(), 3u);
    ORVEX_CHECK_EQUAL(items.back(), 3);
}

ORVEX_SUITE_END()
