// The program's code that the library calls while it reports: a context's
// message that raises a signal or throws, a context left open by a nested
// call that a signal ended, an exception whose what() never returns. Each
// ends only its own case, and leaves nothing behind for the next ones: the
// library lock is free (a thread's check in a later case goes through) and
// no context of a dead frame is shown. HOOKS=what_hangs runs only the case
// whose what() never returns, under a limit of 1 s.
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

struct raises_in_output {};
std::ostream& operator<<(std::ostream& os, raises_in_output const&)
{
    std::raise(SIGFPE);
    return os;
}

struct throws_in_output {};
std::ostream& operator<<(std::ostream& os, throws_in_output const&)
{
    throw std::runtime_error("no text for this");
    return os;
}

volatile unsigned long s_spin = 0;

struct what_never_returns : std::exception {
    char const* what() const noexcept override
    {
        for(;;)
            ++s_spin;
    }
};

bool only_what_hangs()
{
    char const* which = std::getenv("HOOKS");
    return which && std::strcmp(which, "what_hangs") == 0;
}

} // namespace

ORVEX_TEST(context_message_raises)
{
    if(only_what_hangs())
        return;
    ORVEX_TEST_CONTEXT("value " << raises_in_output());
    ORVEX_CHECK(1 == 2);
}

ORVEX_TEST(check_from_a_thread_after_it)
{
    if(only_what_hangs())
        return;
    std::thread t([] { ORVEX_CHECK(true); });
    t.join();
}

ORVEX_TEST(context_message_throws)
{
    if(only_what_hangs())
        return;
    ORVEX_TEST_CONTEXT("outer");
    ORVEX_TEST_CONTEXT("value " << throws_in_output());
    ORVEX_CHECK(1 == 2);
}

ORVEX_TEST(context_left_by_a_recovered_signal)
{
    if(only_what_hangs())
        return;
    ORVEX_TEST_CONTEXT("outer");
    orvex::execution_monitor monitor;
    try {
        monitor.execute([] {
            std::string const local = "inner frame";
            ORVEX_TEST_CONTEXT(local);
            return std::raise(SIGFPE);
        });
    } catch(orvex::execution_exception const& ex) {
        ORVEX_CHECK_MESSAGE(false, "inner call: " << ex.what());
    }
}

ORVEX_TEST_WITH(what_hangs, orvex::unit_test::timeout(1))
{
    if(!only_what_hangs())
        return;
    throw what_never_returns();
}
