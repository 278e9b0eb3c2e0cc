// BENCH_CASES cases (default 10000) with one passing check each.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>
#include <vector>

namespace {

// Yields 0 up to the count less one, so each case has its own n: 0 to 9999 when BENCH_CASES is
// unset, none for 0.
std::vector<int> case_numbers()
{
    char const* text = std::getenv("BENCH_CASES");
    std::vector<int> numbers(static_cast<std::size_t>(text ? std::atoi(text) : 10000));
    for(std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<int>(i);
    return numbers;
}

} // namespace

ORVEX_DATA_TEST(one_check, n, case_numbers())
{
    ORVEX_CHECK_EQUAL(n, n);
}
