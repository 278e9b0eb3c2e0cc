// Failing checks of many threads while the runner passes its own: every
// entry reaches the log whole.
#include "thread_helpers.hpp"

#include <orvex/test/unit_test.hpp>

#include <atomic>
#include <thread>

using namespace orvex::unit_test;

// Failing checks of every thread, each entry a whole line.
ORVEX_TEST(whole_lines)
{
    int const n = thread_count();
    std::atomic<bool> done{false};
    std::thread others([n, &done] {
        on_threads(n, [](int i) {
            for(int k = 0; k < 25; ++k)
                ORVEX_CHECK_EQUAL(i * 1000 + k, -1);
        });
        done.store(true);
    });
    // The runner checks at least once, however soon the others end (under
    // load they may all be done before it first looks): with the check at
    // the case's end that makes two passes, "assertions" in the report.
    do
        ORVEX_CHECK(true);
    while(!done.load());
    others.join();
}
