// One test case with BENCH_N sibling sections, each holding one passing
// check: the body runs once per section, and every run reaches all of them.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>

ORVEX_TEST(siblings)
{
    char const* text = std::getenv("BENCH_N");
    long const n = text ? std::atol(text) : 0;
    for(long i = 0; i < n; ++i) {
        ORVEX_SECTION("section " << i)
        {
            ORVEX_CHECK(true);
        }
    }
}
