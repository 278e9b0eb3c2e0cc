// Cases that wait: the report of --durations lists them by wall time, the
// slowest first, though they spend almost no processor time.
#include <orvex/test.hpp>

#include <chrono>
#include <thread>

namespace {

void wait_ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

ORVEX_TEST(quick) {}

ORVEX_SUITE_BEGIN(timing)
ORVEX_TEST(medium)
{
    wait_ms(100);
}
ORVEX_TEST(slow)
{
    wait_ms(400);
}
ORVEX_SUITE_END()

ORVEX_TEST(failing)
{
    wait_ms(20);
    ORVEX_CHECK_MESSAGE(false, "fails after a wait");
}
