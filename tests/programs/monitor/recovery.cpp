// A test case that ends by a signal inside the memory allocator, in a
// process that has run a thread, so that the allocator takes its lock: the
// jump out of the signal handler can leave the lock held, and then the next
// allocation would wait for ever. The environment variable RECOVERY_REPRO
// names the way:
//   lock_held    the time-out comes while the allocator certainly holds its
//                lock (it writes its statistics to a stream whose writes
//                never end)
//   malloc_loop  a time-out over a loop of allocations
//   double_free  a block freed twice: the allocator aborts
// The cases before and after allocate too. RECOVERY_WATCHDOG_MS sets the
// watchdog's bound, and then the time-out comes after 100 ms, sent by a
// timer of the test's own (any SIGALRM in a case with a limit is its
// time-out), instead of after the case's limit of 1 s.
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/unit_test.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

volatile unsigned long spin_counter = 0;

ssize_t write_for_ever(void*, char const*, std::size_t)
{
    for(;;)
        ++spin_counter;
}

void run_a_thread()
{
    std::thread t([] {});
    t.join();
}

void* volatile s_block = nullptr;

bool s_fast = false;

struct watchdog_bound {
    watchdog_bound()
    {
        if(char const* ms = std::getenv("RECOVERY_WATCHDOG_MS")) {
            orvex::detail::set_recovery_watchdog_bound(std::atol(ms));
            s_fast = true;
        }
    }
} const s_bound;

// SIGALRM to this thread after 100 ms.
void time_out_soon()
{
    sigevent ev;
    std::memset(&ev, 0, sizeof(ev));
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = SIGALRM;
    ev._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
    timer_t timer;
    if(timer_create(CLOCK_MONOTONIC, &ev, &timer) != 0)
        return;
    itimerspec in;
    std::memset(&in, 0, sizeof(in));
    in.it_value.tv_nsec = 100000000;
    timer_settime(timer, 0, &in, nullptr);
}

} // namespace

ORVEX_TEST(allocates_before)
{
    std::vector<std::string> v(100, std::string(100, 'x'));
    ORVEX_CHECK_EQUAL(v.size(), 100u);
}

ORVEX_TEST_WITH(interrupted_in_the_allocator, orvex::unit_test::timeout(1))
{
    char const* repro = std::getenv("RECOVERY_REPRO");
    ORVEX_REQUIRE(repro != nullptr);
    run_a_thread();
    if(s_fast && std::strcmp(repro, "double_free") != 0)
        time_out_soon();
    if(std::strcmp(repro, "lock_held") == 0) {
        cookie_io_functions_t const never_done = {nullptr, &write_for_ever, nullptr, nullptr};
        FILE* stream = fopencookie(nullptr, "w", never_done);
        ORVEX_REQUIRE(stream != nullptr);
        setvbuf(stream, nullptr, _IONBF, 0);
        stderr = stream;
        malloc_stats();
    } else if(std::strcmp(repro, "malloc_loop") == 0) {
        for(;;) {
            void* p = std::malloc(2000 + spin_counter % 512);
            s_block = p;
            std::free(p);
            ++spin_counter;
        }
    } else if(std::strcmp(repro, "double_free") == 0) {
        // Through a volatile pointer, so that both calls are made.
        void* volatile p = std::malloc(2000);
        s_block = std::malloc(2000); // keeps the block off the top of the heap
        std::free(p);
        std::free(p);
    }
    ORVEX_ERROR("not reached");
}

ORVEX_TEST(allocates_after)
{
    std::vector<std::string> v(100, std::string(100, 'y'));
    ORVEX_CHECK_EQUAL(v.size(), 100u);
}
