// Cases that end their process in every way a process can end, between
// cases that pass: under --jobs exactly the ending ones fail, each with
// what ended it, and the run goes on.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using orvex::unit_test::timeout;

namespace {

void say(char const* text)
{
    std::cout << text << std::endl;
}

} // namespace

ORVEX_TEST(first)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(killed)
{
    say("killed: before the signal");
    ORVEX_CHECK_EQUAL(1, 2);
    std::raise(SIGKILL);
}

ORVEX_TEST(fault)
{
    say("fault: before the fault");
    *static_cast<int volatile*>(nullptr) = 1;
}

ORVEX_TEST(aborts)
{
    std::abort();
}

ORVEX_TEST(exits_7)
{
    ORVEX_MESSAGE("about to _exit");
    _exit(7);
}

ORVEX_TEST(exits_0)
{
    std::exit(0);
}

ORVEX_TEST(execs_true)
{
    execl("/bin/true", "true", static_cast<char*>(nullptr));
}

ORVEX_TEST(double_free)
{
    char* volatile block = static_cast<char*>(std::malloc(16));
    std::free(block);
    std::free(block);
}

ORVEX_TEST_WITH(loops_forever, timeout(1))
{
    for(;;) {
    }
}

// Its time limit's signal blocked: the worker cannot end the case itself.
ORVEX_TEST_WITH(loops_deaf, timeout(1))
{
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    sigprocmask(SIG_BLOCK, &alarm, nullptr);
    for(;;) {
    }
}

ORVEX_TEST(allocates_until_refused)
{
    struct rlimit limit;
    getrlimit(RLIMIT_AS, &limit);
    struct rlimit const lower = {std::size_t(1) << 30, limit.rlim_max};
    setrlimit(RLIMIT_AS, &lower);
    std::vector<std::unique_ptr<char[]>> blocks;
    try {
        for(;;) {
            blocks.emplace_back(new char[1 << 24]);
            blocks.back()[0] = 1;
        }
    } catch(std::bad_alloc const&) {
        blocks.clear();
        setrlimit(RLIMIT_AS, &limit);
        throw;
    }
}

ORVEX_TEST(last)
{
    say("last: runs");
    ORVEX_CHECK(true);
}
