// The owner of the inline path of quiet passes: whether a check may take it,
// and where it counts. The modules it depends on report their changes here.
#ifndef ORVEX_TEST_SRC_QUIET_PASS_HPP
#define ORVEX_TEST_SRC_QUIET_PASS_HPP

#include <orvex/test/detail/quiet_pass.hpp>

#include <cstddef>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// The results collector: the passed count of the running test case's
// record, or null when it keeps none at hand. It takes effect at the next
// refresh, which the framework makes when the running case changes; the
// record stays valid until then.
void set_quiet_pass_counter(counter_t* passes);

// Who may pass quietly: the runner thread, while the observers leave a pass
// to the inline path, a test case is running with its counter at hand, and
// the log shows no passed check and has no entry open. Each module says
// what it knows when it changes, and the path is recomputed.
//
// The framework: whether a test case is running and the observers leave a
// passed assertion to the inline path.
void note_run_for_quiet_pass(bool case_runs_with_quiet_observers);
// The log: whether a passed check's entry would write nothing and close no
// open entry.
void note_log_for_quiet_pass(bool passes_are_quiet);
// Recomputes the path after a change of the counter alone.
void refresh_quiet_pass();

// The line of a site made by ORVEX_TT_FILE: the digits after the file
// name's terminating NUL.
std::size_t site_line(char const* site);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
