// A static initialiser starts a thread that lives for the whole program and
// keeps a lock busy: a worker started by fork would inherit the lock held
// and no thread to free it. Workers start the program again instead.
#include <orvex/test/unit_test.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

std::mutex s_busy;
std::atomic<bool> s_stop{false};

struct background {
    background()
        : m_thread([] {
              while(!s_stop) {
                  std::lock_guard<std::mutex> const hold(s_busy);
                  void* volatile block = std::malloc(64);
                  std::free(block);
              }
          })
    {}
    ~background()
    {
        s_stop = true;
        m_thread.join();
    }
    std::thread m_thread;
};

background s_background;

} // namespace

ORVEX_TEST(takes_the_lock)
{
    std::lock_guard<std::mutex> const hold(s_busy);
    ORVEX_CHECK(true);
}

ORVEX_TEST(allocates)
{
    for(int i = 0; i < 1000; ++i) {
        void* volatile block = std::malloc(128);
        std::free(block);
    }
    ORVEX_CHECK(true);
}
