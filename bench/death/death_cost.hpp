// What both sides of the death checks' bench share: THREADS other threads
// alive (0: a single-threaded process), CHECKS runs of one check, and the
// median and spread of one run in microseconds, printed under a name.
#ifndef ORVEX_BENCH_DEATH_COST_HPP
#define ORVEX_BENCH_DEATH_COST_HPP

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

inline int from_environment(char const* name, int fallback)
{
    char const* const text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

template<typename Check>
void measure_death_check(char const* name, Check check)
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
        check();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    stop = true;
    for(std::thread& t : threads)
        t.join();
    std::sort(us.begin(), us.end());
    std::printf("%s median %.1f us, p10 %.1f, p90 %.1f\n", name, us[us.size() / 2], us[us.size() / 10],
                us[us.size() * 9 / 10]);
}

#endif
