// Checks from any thread: the thread that runs the tests, the library lock,
// and the full path of a check made on another thread.
#ifndef ORVEX_TEST_SRC_THREAD_CHECKS_HPP
#define ORVEX_TEST_SRC_THREAD_CHECKS_HPP

#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <cstddef>

namespace orvex {
namespace unit_test {

class test_unit;

namespace ut_detail {

// The thread that runs the tests: the one that started the outermost run.
// Also opens the run to checks from other threads.
void set_runner_thread();
// The outermost run ended: a check from another thread from now on (a
// detached thread still checking while the program ends) is late, writes
// nothing and touches nothing but the flag late_checks_seen reads.
void close_thread_checks();
// Null before the first run.
void const* runner_thread();
// True on the runner thread, and on any thread before the first run.
bool on_runner_thread();

// The library lock, re-entrant. The runner holds it around every event of
// the run and every check off the inline path; any other thread around each
// of its checks. The inline path of the runner never takes it.
class library_lock {
public:
    library_lock();
    ~library_lock();
    library_lock(library_lock const&) = delete;
    library_lock& operator=(library_lock const&) = delete;
};

// How many times this thread holds the library lock, and letting go of it
// down to such a count: a monitored call that a signal ended jumped over the
// scopes that held it.
unsigned library_lock_depth();
void release_library_lock_to(unsigned depth);

// A thread other than the runner ends by std::terminate, perhaps inside a
// check (a failed REQUIRE throws from within it, and nothing unwinds): the
// check's entry goes to the log and the lock is let go.
void end_checks_of_ending_thread();

// The framework, under the lock: the running test case changed (null: none
// runs).
void note_test_case_change(test_unit const* running);

// The full path of one check, from its first step to its last. On another
// thread it also settles which test case the check belongs to: the one
// that was running at the thread's first check. A check that comes when
// that case has ended, or when no case runs, is late: it is reported on
// stderr, counted nowhere, and makes the run fail. Its log entry is written
// into a buffer of the thread and reaches the log whole.
class check_scope {
public:
    check_scope(const_string file_name, std::size_t line_num);
    ~check_scope();
    check_scope(check_scope const&) = delete;
    check_scope& operator=(check_scope const&) = delete;

    bool late() const { return m_late; }

private:
    library_lock m_lock;
    bool m_outermost;
    bool m_late;
};

// Whether any check came late.
bool late_checks_seen();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
