// What the thread programs share: the number of threads, a start of many
// threads at once, and the passes the running test case's record holds.
#ifndef ORVEX_TESTS_THREAD_HELPERS_HPP
#define ORVEX_TESTS_THREAD_HELPERS_HPP

#include <orvex/test/framework.hpp>
#include <orvex/test/results_collector.hpp>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

// THREAD_COUNT, default 4.
inline int thread_count()
{
    char const* const text = std::getenv("THREAD_COUNT");
    return text ? std::atoi(text) : 4;
}

inline orvex::unit_test::counter_t passes_of_this_case()
{
    using namespace orvex::unit_test;
    return results_collector.results(framework::current_test_case().p_id).p_assertions_passed;
}

// Runs body(i) on n threads started together, then joins them.
template<typename Body>
void on_threads(int n, Body body)
{
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for(int i = 0; i < n; ++i)
        threads.emplace_back([&go, &body, i] {
            while(!go.load())
                std::this_thread::yield();
            body(i);
        });
    go.store(true);
    for(std::thread& t : threads)
        t.join();
}

#endif
