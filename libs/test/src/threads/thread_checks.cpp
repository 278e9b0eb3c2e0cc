// Checks from any thread: the runner thread, the library lock, and the
// case a check of another thread belongs to.
#include "threads/thread_checks.hpp"

#include <orvex/test/unit_test_suite.hpp>

#include "log/thread_entries.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// A tag no two running threads share, read without a call.
void const* this_thread_tag()
{
#if defined(__x86_64__) || defined(__aarch64__) || defined(__i386__)
    return __builtin_thread_pointer();
#else
    static thread_local char tag;
    return &tag;
#endif
}

std::atomic<void const*> s_runner{nullptr};

std::mutex s_mutex;
// The holder of s_mutex, or null; only the holder finds itself here.
std::atomic<void const*> s_lock_owner{nullptr};
unsigned s_lock_depth = 0;

// Counts changes of the running test case, so that each run of a case is
// told apart from every other; under the lock.
unsigned long s_case_serial = 1;
// The running test case, or null; under the lock.
test_unit const* s_running_case = nullptr;
std::atomic<bool> s_late_checks{false};
std::atomic<bool> s_checks_closed{false};

// The test case a thread other than the runner belongs to.
struct thread_binding {
    unsigned long serial = 0; // 0: no check yet
    test_unit const* test_case = nullptr;
    unsigned scope_depth = 0;
};

thread_binding& this_thread_binding()
{
    static thread_local thread_binding binding;
    return binding;
}

void report_late(const_string file_name, std::size_t line_num, test_unit const* bound_case)
{
    s_late_checks.store(true, std::memory_order_relaxed);
    std::string where = "outside any test case";
    if(bound_case)
        where = "after the end of its test case \"" + bound_case->p_name.get() + '"';
    std::fprintf(stderr, "Orvex.Test error: %.*s(%zu): a check from another thread %s; it is not counted\n",
                 static_cast<int>(file_name.size()), file_name.begin(), line_num, where.c_str());
    std::fflush(stderr);
}

} // namespace

void set_runner_thread()
{
    s_runner.store(this_thread_tag(), std::memory_order_relaxed);
    s_checks_closed.store(false, std::memory_order_relaxed);
}

void close_thread_checks()
{
    s_checks_closed.store(true, std::memory_order_relaxed);
}

void const* runner_thread()
{
    return s_runner.load(std::memory_order_relaxed);
}

bool on_runner_thread()
{
    void const* const runner = runner_thread();
    return !runner || runner == this_thread_tag();
}

library_lock::library_lock()
{
    void const* const self = this_thread_tag();
    if(s_lock_owner.load(std::memory_order_relaxed) == self) {
        ++s_lock_depth;
        return;
    }
    s_mutex.lock();
    s_lock_owner.store(self, std::memory_order_relaxed);
    s_lock_depth = 1;
}

library_lock::~library_lock()
{
    if(--s_lock_depth != 0)
        return;
    s_lock_owner.store(nullptr, std::memory_order_relaxed);
    s_mutex.unlock();
}

unsigned library_lock_depth()
{
    return s_lock_owner.load(std::memory_order_relaxed) == this_thread_tag() ? s_lock_depth : 0;
}

void release_library_lock_to(unsigned depth)
{
    if(s_lock_owner.load(std::memory_order_relaxed) != this_thread_tag() || s_lock_depth <= depth)
        return;
    s_lock_depth = depth;
    if(depth == 0) {
        s_lock_owner.store(nullptr, std::memory_order_relaxed);
        s_mutex.unlock();
    }
}

void end_checks_of_ending_thread()
{
    if(on_runner_thread())
        return;
    thread_binding& binding = this_thread_binding();
    if(binding.scope_depth != 0 && library_lock_depth() != 0) {
        binding.scope_depth = 0;
        end_thread_entries();
    }
    release_library_lock_to(0);
}

void note_test_case_change(test_unit const* running)
{
    ++s_case_serial;
    s_running_case = running;
}

check_scope::check_scope(const_string file_name, std::size_t line_num) : m_outermost(false), m_late(false)
{
    if(on_runner_thread())
        return;
    thread_binding& binding = this_thread_binding();
    if(binding.scope_depth++ != 0)
        return;
    m_outermost = true;
    if(s_checks_closed.load(std::memory_order_relaxed)) {
        // The report may be on its way out, and the library's state going.
        m_late = true;
        s_late_checks.store(true, std::memory_order_relaxed);
        return;
    }

    test_unit const* const running = s_running_case;
    if(binding.serial == 0 && running) {
        binding.serial = s_case_serial;
        binding.test_case = running;
    }
    if(binding.serial != s_case_serial || !running) {
        m_late = true;
        report_late(file_name, line_num, binding.test_case);
        return;
    }
    begin_thread_entries();
}

check_scope::~check_scope()
{
    if(on_runner_thread())
        return;
    --this_thread_binding().scope_depth;
    if(m_outermost && !m_late)
        end_thread_entries();
}

bool late_checks_seen()
{
    return s_late_checks.load(std::memory_order_relaxed);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
