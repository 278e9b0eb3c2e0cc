// What the log shows of the contexts: " (context: a; b)", or nothing.
#ifndef ORVEX_TEST_SRC_TEST_CONTEXT_TEXT_HPP
#define ORVEX_TEST_SRC_TEST_CONTEXT_TEXT_HPP

#include <string>

namespace orvex {
namespace test_tools {
namespace tt_detail {

// The messages of the live contexts, for a failed check.
std::string failure_context();
// The messages of the contexts the exception being reported unwound. A
// signal or a time-out unwinds nothing: the contexts it jumped over are not
// shown (their frames are gone).
std::string exception_context();
// Forgets every context; called when a test case ends, however it ended.
void reset_context();

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
