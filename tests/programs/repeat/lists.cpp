// The lists at the end of the report over repetitions: a case that fails in
// its first and third runs, and one that is slow in its second run only.
#include <orvex/test/unit_test.hpp>

#include <chrono>
#include <thread>

ORVEX_TEST(odd_runs_fail)
{
    static int runs = 0;
    ++runs;
    ORVEX_CHECK_MESSAGE(runs % 2 == 0, "fails in run " << runs);
}

ORVEX_TEST(slow_once)
{
    static int runs = 0;
    if(++runs == 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
