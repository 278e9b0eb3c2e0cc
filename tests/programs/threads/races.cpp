// The runner's passes on the inline path while other threads check.
#include "thread_helpers.hpp"

#include <orvex/test/unit_test.hpp>

#include <atomic>
#include <iostream>
#include <thread>

using namespace orvex::unit_test;

int const checks_per_thread = 2000;

// The runner's quiet passes race the checks of the other threads.
ORVEX_TEST(runner_races_threads)
{
    int const n = thread_count();
    std::atomic<bool> done{false};
    std::thread others([n, &done] {
        on_threads(n, [](int i) {
            for(int k = 0; k < checks_per_thread; ++k)
                ORVEX_CHECK_EQUAL(k + i, i + k);
        });
        done.store(true);
    });
    long runner_checks = 0;
    while(!done.load()) {
        ORVEX_CHECK_EQUAL(runner_checks % 7, runner_checks % 7);
        ++runner_checks;
    }
    others.join();
    for(; runner_checks < 1000; ++runner_checks)
        ORVEX_CHECK(true);
    std::cout << "passes beyond the runner's: "
              << passes_of_this_case() - static_cast<counter_t>(runner_checks) << '\n';
}
