// --break_on_failure: a failing check stops in the debugger that runs the
// program, just after its log entry is written, so that the debugger shows
// the check's site one or two frames up. Without a debugger nothing happens.
#ifndef ORVEX_TEST_SRC_DEBUGGER_BREAK_ON_FAILURE_HPP
#define ORVEX_TEST_SRC_DEBUGGER_BREAK_ON_FAILURE_HPP

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Called for every failed check (not a failed WARN): with --break_on_failure
// and a debugger attached, raises SIGTRAP.
void break_on_failure();

// Whether a debugger (or any tracer) is attached to the process now.
bool debugger_attached();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
