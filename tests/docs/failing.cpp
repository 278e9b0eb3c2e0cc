// The first test case again, with a bug in the code under test.
#include <orvex/test.hpp>

int add(int a, int b)
{
    return a - b;
}

ORVEX_TEST(adding)
{
    ORVEX_CHECK(add(2, 2) == 4);
    ORVEX_CHECK_EQUAL(add(1, 2), 3);
}
