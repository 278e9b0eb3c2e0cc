// Detached threads still checking while the program ends: they start when
// the program's exit begins, after the report, and keep checking while the
// library's state goes away. The program ends as the run said, with the
// report whole and nothing after it.
#include <orvex/test/unit_test.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<bool> s_go{false};

void release_threads()
{
    s_go = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

ORVEX_TEST(starts_detached_threads)
{
    std::atexit(&release_threads);
    for(int i = 0; i < 4; ++i) {
        std::thread([i] {
            while(!s_go)
                std::this_thread::yield();
            for(;;) {
                ORVEX_CHECK_EQUAL(i, i);
                ORVEX_CHECK_EQUAL(i, -1);
            }
        }).detach();
    }
    ORVEX_CHECK(true);
}
