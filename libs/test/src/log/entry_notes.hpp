// The notes the log adds to what a test body reports: where in its sections
// and under which contexts a check failed.
#ifndef ORVEX_TEST_SRC_LOG_ENTRY_NOTES_HPP
#define ORVEX_TEST_SRC_LOG_ENTRY_NOTES_HPP

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Ends the values of a failed check's entry: the section path, then the
// contexts in force (ORVEX_TEST_CONTEXT), each a value of its own when there
// is one.
void log_failure_notes();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
