// Failures the execution monitor catches in a test case.
#include <orvex/test.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

using orvex::unit_test::timeout;

ORVEX_TEST(standard_exception)
{
    throw std::runtime_error("disk full");
}

ORVEX_TEST(other_exception)
{
    throw 42;
}

ORVEX_TEST(string_exception)
{
    throw std::string("unterminated string");
}

ORVEX_TEST_WITH(too_slow, timeout(1))
{
    std::this_thread::sleep_for(std::chrono::seconds(10));
}

ORVEX_TEST(aborting)
{
    std::abort();
}

ORVEX_TEST(crashing)
{
    std::raise(SIGSEGV); // what a stray pointer does
}

ORVEX_TEST(never_runs)
{
    ORVEX_CHECK(true);
}
