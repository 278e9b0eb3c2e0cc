// A test case that ends the process.
#include <orvex/test.hpp>

#include <cstdlib>

ORVEX_TEST(before)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(leaves_early)
{
    std::exit(0); // as code under test might, on an error it cannot handle
}

ORVEX_TEST(after)
{
    ORVEX_CHECK(true);
}
