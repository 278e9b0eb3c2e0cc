// A thread fails checks while the runner enters and leaves sections: the
// thread's failures carry no section note (it is not in the runner's
// sections), and nothing reads the runner's sections unlocked (the
// ThreadSanitizer configuration runs this program).
#include <orvex/test.hpp>

#include <atomic>
#include <thread>

ORVEX_TEST(sections_while_a_thread_fails)
{
    static std::atomic<bool> started{false};
    static std::atomic<bool> stop{false};
    static std::thread* failing = nullptr;
    if(!failing) {
        failing = new std::thread([] {
            for(int i = 0; i < 200 && !stop.load(); ++i) {
                started.store(true);
                ORVEX_CHECK_MESSAGE(false, "from a thread");
            }
        });
        while(!started.load())
            std::this_thread::yield();
    }
    for(int pass = 0; pass < 3; ++pass) {
        ORVEX_SECTION("one") {}
        ORVEX_SECTION("two") {}
        ORVEX_SECTION("three") {}
    }
    ORVEX_SECTION("last")
    {
        stop.store(true);
        failing->join();
        delete failing;
    }
}
