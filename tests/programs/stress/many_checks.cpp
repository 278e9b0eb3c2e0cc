// 10,000,000 passing checks in one test case; the resident memory must not
// grow with their number.
#include <orvex/test/unit_test.hpp>

#include "memory_use.hpp"

namespace {

long const check_count = 10000000;
// Checks that pass keep nothing, so the case may grow by little more than
// what the first checks warm up.
long const growth_bound_kb = 2048;

} // namespace

ORVEX_TEST(ten_million_checks)
{
    long const before = stress::current_rss_kb();
    for(long i = 0; i < check_count; ++i) {
        if(i % 2 == 0)
            ORVEX_CHECK(i % 2 == 0);
        else
            ORVEX_CHECK_EQUAL(i % 2, 1);
    }
    long const growth = stress::current_rss_kb() - before;
    ORVEX_CHECK_MESSAGE(growth < growth_bound_kb * stress::memory_bound_factor,
                        "resident memory grew by " << growth << " kB");
}
