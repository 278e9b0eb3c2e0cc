// The cost of one death check: CHECKS checks of a statement that aborts,
// with THREADS other threads alive (0: a single-threaded process); prints
// the median and the spread of one check in microseconds.
#include <orvex/test.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {
int from_environment(char const* name, int fallback)
{
    char const* const text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}
} // namespace

ORVEX_TEST(death_check_cost)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for(int i = from_environment("THREADS", 0); i > 0; --i)
        threads.emplace_back([&stop] {
            while(!stop.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    std::vector<double> us;
    for(int i = from_environment("CHECKS", 200); i > 0; --i) {
        auto const start = std::chrono::steady_clock::now();
        ORVEX_CHECK_DEATH(std::abort(), "");
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    stop = true;
    for(std::thread& t : threads)
        t.join();
    std::sort(us.begin(), us.end());
    std::printf("orvex median %.1f us, p10 %.1f, p90 %.1f\n", us[us.size() / 2], us[us.size() / 10],
                us[us.size() * 9 / 10]);
}
