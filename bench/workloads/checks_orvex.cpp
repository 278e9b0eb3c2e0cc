// One test case running BENCH_N equality checks on ints read from volatile
// globals; they pass, or fail when BENCH_FAIL is set.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>

volatile int g1 = 1;
volatile int g2 = 1;

ORVEX_TEST(checks)
{
    char const* text = std::getenv("BENCH_N");
    long const n = text ? std::atol(text) : 0;
    if(std::getenv("BENCH_FAIL"))
        g2 = 2;
    for(long i = 0; i < n; ++i)
        ORVEX_CHECK_EQUAL(g1, g2);
}
