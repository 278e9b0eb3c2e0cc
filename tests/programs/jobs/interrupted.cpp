// A run that a signal interrupts: the second case waits to be stopped (it
// leaves the file "waiting" for the test to see).
#include <orvex/test/unit_test.hpp>

#include <chrono>
#include <fstream>
#include <thread>

ORVEX_TEST(finishes)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(waits)
{
    std::ofstream("waiting") << "waiting\n";
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

ORVEX_TEST(never_reached)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(never_reached_either)
{
    ORVEX_CHECK(true);
}
