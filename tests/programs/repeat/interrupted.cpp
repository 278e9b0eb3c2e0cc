// A repeated run that a signal interrupts in its third repetition: the
// second case waits to be stopped there (it leaves the file "waiting" for
// the test to see).
#include <orvex/test.hpp>

#include <chrono>
#include <fstream>
#include <thread>

ORVEX_TEST(finishes)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(waits_in_third_run)
{
    static int runs = 0;
    if(++runs < 3)
        return;
    std::ofstream("waiting") << "waiting\n";
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

ORVEX_TEST(after)
{
    ORVEX_CHECK(true);
}
