// The child process of an exit or death check: started by fork when the
// process has one thread, else by running the program again up to the
// check; its standard error captured, its end waited for within a time
// limit.
#ifndef ORVEX_TEST_SRC_DEATH_CHILD_PROCESS_HPP
#define ORVEX_TEST_SRC_DEATH_CHILD_PROCESS_HPP

#include <signal.h>

#include <cstddef>
#include <string>

namespace orvex {
namespace unit_test {
namespace death {

// How the child of one check ended, seen from the checking process.
struct child_outcome {
    enum ending {
        ended,       // by an exit or a signal: status holds the wait status
        returned,    // the statement returned (or a REQUIRE inside it failed)
        timed_out,   // killed at the time limit
        not_started, // no child: error says why
        not_reached  // the re-run of the case never came to this check
    };
    ending m_ending = not_started;
    int m_status = 0;
    unsigned m_limit = 0;          // seconds
    std::string m_stderr;          // what the child wrote, at most a bound
    std::size_t m_stderr_size = 0; // all it wrote, the part not kept included
    std::string m_error;
    bool m_mask_saved = false; // the time limit's signal waits until the check is settled
    sigset_t m_mask;
};

// Where the check is: what the re-run of a case needs to find it again.
struct check_place {
    unsigned long m_case_id;
    unsigned long m_ordinal; // the death checks of the case before it, this one counted
    unsigned m_limit;        // seconds
};

enum class role {
    child,   // this process runs the statement: a fork, or the re-run of the case that came to this check
    checker, // the child has ended: the outcome says how
    skip     // a re-run of the case made for another check: this one settles nothing
};

// Starts the child of the check at place and waits for its end, or becomes
// that child, which writes the program's coverage data with
// write_coverage before it ends.
role start_child(check_place const& place, void (*write_coverage)(), child_outcome& out);

// In the checking process: the check is settled; a time limit of the test
// case that passed meanwhile now takes effect.
void check_settled(child_outcome& out);

// In the child: the statement returned; the checking process hears it
// and the child ends, writing coverage data first.
[[noreturn]] void child_statement_returned();

} // namespace death
} // namespace unit_test
} // namespace orvex

#endif
