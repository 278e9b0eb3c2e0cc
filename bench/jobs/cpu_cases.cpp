// BENCH_CASES cases (default 300), each spending about BENCH_MS (default
// 20) milliseconds of processor time.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

int from_environment(char const* name, int fallback)
{
    char const* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

std::vector<int> case_numbers()
{
    std::vector<int> numbers(static_cast<std::size_t>(from_environment("BENCH_CASES", 300)));
    for(std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<int>(i);
    return numbers;
}

} // namespace

ORVEX_DATA_TEST(busy, n, case_numbers())
{
    // std::clock counts the processor time the process uses, so time spent waiting does not
    // shorten the spin; with POSIX's CLOCKS_PER_SEC of 1000000, 20 ms is 20 * 1000 = 20000 ticks.
    std::clock_t const end = std::clock() + from_environment("BENCH_MS", 20) * (CLOCKS_PER_SEC / 1000);
    unsigned long spin = static_cast<unsigned long>(n);
    while(std::clock() < end)
        spin = spin * 6364136223846793005UL + 1;
    // Passes for every case, as n starts at 0; naming spin gives the loop's result a use.
    ORVEX_CHECK(spin != 0 || n >= 0);
}
