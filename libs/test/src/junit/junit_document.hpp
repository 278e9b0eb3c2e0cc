// The JUnit file as it stands: one testsuite per suite that holds test
// cases, each case's element as soon as it ended, and what to say about the
// case that runs and those that never started. Everything but the counts is
// text made in advance, so that emit, which only reads and calls write(2),
// can run in a signal handler.
#ifndef ORVEX_TEST_SRC_JUNIT_DOCUMENT_HPP
#define ORVEX_TEST_SRC_JUNIT_DOCUMENT_HPP

#include <orvex/test/detail/global_typedef.hpp>

#include "junit/junit_case.hpp"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pthread.h>

namespace orvex {
namespace unit_test {

class test_suite;

namespace junit {

class fd_writer;

// How the run ended, for the cases it did not finish.
struct run_ending {
    enum kind_t { normal, critical_error, exit_call, signal } kind;
    int signal_number;
};

class junit_document {
public:
    static std::size_t const no_slot = static_cast<std::size_t>(-1);

    // Lays out the tree under master; program stands for the master suite.
    // suite_attributes follow the counts of every testsuite.
    // `properties`: the properties element of every testsuite, as written.
    void build(test_suite const& master, std::string const& program, std::string const& suite_attributes,
               std::string const& properties);
    // --repeat: lays out the tree again after what is there, for repetition
    // `number` (from 2), whose testsuites have these properties; its cases'
    // names end in " (repetition N)", as readers take a case met twice for
    // one and the same.
    void add_repetition(test_suite const& master, std::string const& program, std::string const& properties,
                        unsigned number);

    // The slot of the first occurrence of this case, in the last layout,
    // that has not started.
    std::size_t next_slot_of(test_unit_id id) const;
    std::string const& ids(std::size_t slot) const { return m_cases[slot].ids; }
    bool finished(std::size_t slot) const { return m_cases[slot].state == finished_state; }

    void start(std::size_t slot, std::uint64_t now_microseconds);
    void finish(std::size_t slot, std::string const& element, case_outcome outcome, std::uint64_t elapsed);
    // Adds one body line (with its newline) to the running case's problems.
    void add_running_problem_line(std::string const& line);
    // The running case's last checkpoint as a body line, or empty.
    void set_running_checkpoint(std::string const& line);

    // The whole file. Async-signal-safe.
    void emit(fd_writer& out, run_ending const& ending) const;

    // Before an emission at an ending that another thread may have caused
    // (a signal handler or exit() on any thread): waits until a change that
    // another thread is making is complete, and from then on every change
    // waits forever, as the process is ending. Async-signal-safe.
    void freeze() const;

private:
    enum { pending_state, running_state, finished_state };

    struct case_slot {
        test_unit_id id;
        std::string ids;
        std::string element;
        std::uint64_t start_microseconds = 0;
        std::uint64_t elapsed_microseconds = 0;
        volatile std::sig_atomic_t state = pending_state;
        volatile std::sig_atomic_t outcome = outcome_passed;
    };

    struct suite_slot {
        std::string name; // escaped
        std::vector<std::size_t> cases;
        std::size_t layout; // the index of its properties
    };

    class change_scope;

    struct suite_counts {
        std::uint64_t tests = 0, failures = 0, errors = 0, skipped = 0, microseconds = 0;
    };

    void add_layout(test_suite const& master, std::string const& program, std::string const& properties,
                    std::string const& case_suffix);
    void add_suite(test_suite const& suite, std::string const& path, std::string const& case_suffix);
    bool shown(case_slot const& c, run_ending const& ending) const;
    void emit_suite_start(fd_writer& out, suite_slot const& s, suite_counts const& counts, std::uint64_t id) const;
    void emit_case(fd_writer& out, case_slot const& c, run_ending const& ending, std::uint64_t now) const;

    std::vector<suite_slot> m_suites;
    std::vector<case_slot> m_cases;
    std::string m_suite_attributes;
    // The properties element of each layout of the tree (one per
    // repetition), and where the last layout's cases begin.
    std::vector<std::string> m_properties;
    std::size_t m_layout_begin = 0;
    // The running case's problem lines, kept twice: a new line goes to the
    // copy that is not read, which also takes the line it lacked, then the
    // index turns to it. A signal handler reads a complete text.
    std::string m_running_problems[2];
    std::string m_last_problem_line;
    // Its last checkpoint, kept the same way in two texts.
    std::string m_running_checkpoint[2];
    volatile std::sig_atomic_t m_running_checkpoint_index = 0;
    volatile std::sig_atomic_t m_running_problems_index = 0;
    volatile std::sig_atomic_t m_running_slot = -1;
    // Whether a thread changes the document now, which one, and whether it
    // is frozen: a handler on one thread reads what another thread writes.
    mutable std::atomic<bool> m_changing{false};
    mutable std::atomic<pthread_t> m_changer{};
    mutable std::atomic<bool> m_frozen{false};
};

} // namespace junit
} // namespace unit_test
} // namespace orvex

#endif
