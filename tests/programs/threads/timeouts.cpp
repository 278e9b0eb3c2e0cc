// Time-outs while eight threads fail checks: each of the cases "times_out_N"
// starts the threads, which fail a check in a loop until the next case
// stops them, and then a ninth thread sends SIGALRM to the process (which
// the system may deliver to any thread) while the case spins. Each time-out
// is taken on the runner's thread and reported against its case; no thread
// jumps into the runner's frames. REPEATS sets the number of pairs (100).
#include <orvex/test/unit_test.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <unistd.h>

using namespace orvex::unit_test;

namespace {

std::atomic<bool> s_stop{false};
std::atomic<bool> s_spinning{false};
std::atomic<int> s_checking{0};
std::vector<std::thread> s_threads;
volatile unsigned long s_spin = 0;

void times_out()
{
    s_stop = false;
    s_spinning = false;
    s_checking = 0;
    for(int i = 0; i < 8; ++i) {
        s_threads.emplace_back([i] {
            // The first check binds the thread to this case.
            ORVEX_CHECK_EQUAL(i, -1);
            ++s_checking;
            while(!s_stop) {
                ORVEX_CHECK_EQUAL(i, -1);
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        });
    }
    // Once the runner spins: a jump out of the vector's growth would leave
    // it broken.
    s_threads.emplace_back([] {
        while(!s_spinning || s_checking < 8)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(getpid(), SIGALRM);
    });
    s_spinning = true;
    // ThreadSanitizer hands a signal to a thread only at its next call of
    // a function it intercepts: the loop makes one.
    for(;;) {
        ++s_spin;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

void joins()
{
    s_stop = true;
    for(std::thread& t : s_threads)
        t.join();
    s_threads.clear();
    ORVEX_CHECK(true);
}

} // namespace

int test_main(int, char*[])
{
    return 0;
}

test_suite* init_unit_test_suite(int, char*[])
{
    char const* repeats_text = std::getenv("REPEATS");
    int const repeats = repeats_text ? std::atoi(repeats_text) : 100;
    test_suite* master = ORVEX_TEST_SUITE("timeouts");
    for(int i = 0; i < repeats; ++i) {
        test_case* tc = make_test_case(callback0<ut_detail::unused>(&times_out), "times_out_" + std::to_string(i));
        tc->p_timeout.set(30);
        master->add(tc);
        master->add(make_test_case(callback0<ut_detail::unused>(&joins), "joins_" + std::to_string(i)));
    }
    return master;
}
