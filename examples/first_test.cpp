// A first test program: test cases declared where they are written, grouped
// in a suite, one of them with a fixture. The library supplies main.
#include <orvex/test.hpp>

#include <string>
#include <vector>

namespace {

int add(int a, int b)
{
    return a + b;
}

struct numbers {
    std::vector<int> values{1, 2, 3};
};

} // namespace

ORVEX_TEST(adding)
{
    ORVEX_CHECK(add(2, 2) == 4);
    ORVEX_CHECK_EQUAL(add(1, 2), 3);
    ORVEX_CHECK_CLOSE(0.1 + 0.2, 0.3, 1e-9);
}

ORVEX_SUITE_BEGIN(text)

ORVEX_TEST(greeting)
{
    std::string const greeting = "hello";
    ORVEX_REQUIRE_EQUAL(greeting.size(), 5u);
    ORVEX_CHECK_MESSAGE(greeting[0] == 'h', "greeting starts with " << greeting[0]);
}

ORVEX_FIXTURE_TEST(sum_of_numbers, numbers)
{
    int sum = 0;
    for(int v : values)
        sum += v;
    ORVEX_CHECK_EQUAL(sum, 6);
}

ORVEX_SUITE_END()
