// A program that dies in its second test case, with system errors not
// caught: the log stops where the last flush left it.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>
#include <iostream>

ORVEX_TEST(before)
{
    ORVEX_CHECK(2 > 1);
}

ORVEX_TEST(crash)
{
    std::cout << "about to abort" << std::endl;
    std::abort();
}

ORVEX_TEST(after)
{
    ORVEX_CHECK(true);
}
