// The notes the log adds to what a test body reports: where in its sections
// and under which contexts a check failed.
#ifndef ORVEX_TEST_SRC_LOG_ENTRY_NOTES_HPP
#define ORVEX_TEST_SRC_LOG_ENTRY_NOTES_HPP

#include <string>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// The messages of the contexts in force (ORVEX_TEST_CONTEXT) for a failed
// check. They are the program's code: a check makes them before its entry
// opens, so that a time-out ends one that never returns.
std::string failure_contexts();

// Ends the values of a failed check's entry: the section path, then the
// contexts made before, each a value of its own when there is one.
void log_failure_notes(std::string const& contexts);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
