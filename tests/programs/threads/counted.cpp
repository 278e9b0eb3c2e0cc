// Every form of passing check on many threads (THREAD_COUNT), each counted
// once in the test case that started the threads.
#include "thread_helpers.hpp"

#include <orvex/test/unit_test.hpp>

#include <iostream>

using namespace orvex::unit_test;

int const checks_per_thread = 2000;

// Every form of passing check on every thread, while the runner passes its
// own checks on the inline path; the record held before sees them all.
ORVEX_TEST(counted_once)
{
    int const n = thread_count();
    counter_t const before = passes_of_this_case();
    on_threads(n, [](int i) {
        for(int k = 0; k < checks_per_thread / 4; ++k) {
            ORVEX_CHECK(k >= 0);
            ORVEX_CHECK_EQUAL(i, i);
            ORVEX_CHECK_SMALL(0.0, 1.0);
            ORVEX_CHECK_MESSAGE(true, "thread " << i);
        }
    });
    counter_t const after = passes_of_this_case();
    std::cout << "passes counted on " << n << " threads: " << after - before << '\n';
    ORVEX_CHECK_EQUAL(after - before, static_cast<counter_t>(n) * checks_per_thread);
}
