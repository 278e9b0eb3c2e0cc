// Exit and death checks in a process whose other threads hold locks at
// the moment of each check: malloc's, stdio's and a mutex of the test's
// own, which the statement takes too. The checks run the case again in a
// new process; the threads start again there.
#include <orvex/test.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

int from_environment(char const* name, int fallback)
{
    char const* const text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

struct busy_threads {
    std::mutex m_own;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
    std::FILE* m_sink = std::fopen("/dev/null", "w");

    explicit busy_threads(int count)
    {
        for(int i = 0; i < count; ++i)
            m_threads.emplace_back([this, i] {
                while(!m_stop.load()) {
                    std::lock_guard<std::mutex> const hold(m_own);
                    void* const block = std::malloc(static_cast<std::size_t>(64 + i));
                    std::fprintf(m_sink, "thread %d\n", i);
                    std::fflush(m_sink);
                    std::free(block);
                }
            });
    }
    ~busy_threads()
    {
        m_stop = true;
        for(std::thread& t : m_threads)
            t.join();
        std::fclose(m_sink);
    }
};

} // namespace

ORVEX_TEST(threads_holding_locks)
{
    busy_threads busy(from_environment("THREAD_COUNT", 16));
    int const checks = from_environment("CHECK_COUNT", 10);
    for(int k = 0; k < checks; ++k) {
        std::string const pattern = "^died " + std::to_string(k) + "\n$";
        ORVEX_CHECK_DEATH(
            {
                void* const block = std::malloc(100);
                std::lock_guard<std::mutex> const hold(busy.m_own);
                std::fprintf(stderr, "died %d\n", k);
                std::free(block);
                std::abort();
            },
            pattern);
        ORVEX_CHECK_EXIT(std::exit(k % 256), exited_with(k % 256));
    }
    ORVEX_CHECK_EXIT(std::raise(SIGTERM), killed_by(SIGTERM));
    ORVEX_CHECK_DEATH(std::fputs("returned\n", stderr), "");
}

// The new process finds a case of a suite, with its fixture, by its path.
namespace {
struct code_fixture {
    int code = 9;
};
} // namespace

ORVEX_SUITE_BEGIN(nested)

ORVEX_FIXTURE_TEST(in_suite_fixture, code_fixture)
{
    busy_threads busy(2);
    ORVEX_CHECK_EXIT(std::exit(code), exited_with(9));
    ORVEX_CHECK_EXIT(std::exit(code), exited_with(8));
}

ORVEX_SUITE_END()
