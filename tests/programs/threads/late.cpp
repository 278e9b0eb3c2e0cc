// A thread that checks during its test case and again after the case
// ended: the late checks are reported, counted nowhere, and fail the run.
#include "thread_helpers.hpp"

#include <orvex/test/unit_test.hpp>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace orvex::unit_test;

namespace {

// The two steps of the thread, each released by the runner.
std::mutex s_mutex;
std::condition_variable s_cv;
int s_step = 0;
std::thread s_thread;

void set_step(int step)
{
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_step = step;
    }
    s_cv.notify_all();
}

void wait_for_step(int step)
{
    std::unique_lock<std::mutex> lock(s_mutex);
    s_cv.wait(lock, [step] { return s_step >= step; });
}

} // namespace

// The thread checks once here, then outlives the test case.
ORVEX_TEST(starts_thread)
{
    s_thread = std::thread([] {
        ORVEX_CHECK_EQUAL(1, 1);
        set_step(1);
        wait_for_step(2);
        ORVEX_CHECK_EQUAL(1, 1);
        ORVEX_CHECK_EQUAL(1, 2);
    });
    wait_for_step(1);
    ORVEX_CHECK(true);
}

// The checks the thread makes now are late: counted neither here nor in
// the case that started it.
ORVEX_TEST(joins_thread)
{
    set_step(2);
    s_thread.join();
    ORVEX_CHECK(true);
}
