// Whatever the child of a check does (checks that fail, messages, writes to
// stdout, an exit that runs the program's exit handlers) stays out of the
// log, the report, the JUnit file, the counts and the exit code of the run.
#include <orvex/test.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void child_noise()
{
    ORVEX_CHECK_MESSAGE(false, "CHILD check");
    ORVEX_MESSAGE("CHILD message");
    std::puts("CHILD stdout");
    std::fflush(stdout);
}

} // namespace

ORVEX_TEST(child_output_stays_out)
{
    // With THREADED set, the checks run the case again in a new process.
    std::atomic<bool> done{false};
    std::thread waiter;
    if(std::getenv("THREADED"))
        waiter = std::thread([&done] {
            while(!done.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    ORVEX_CHECK_EXIT((child_noise(), std::exit(4)), exited_with(4));
    ORVEX_CHECK_DEATH((child_noise(), std::abort()), "");
    ORVEX_CHECK_DEATH(child_noise(), "");
    done = true;
    if(waiter.joinable())
        waiter.join();
}
