// What the log shows of the contexts: " (context: a; b)", or nothing.
#ifndef ORVEX_TEST_SRC_TEST_CONTEXT_TEXT_HPP
#define ORVEX_TEST_SRC_TEST_CONTEXT_TEXT_HPP

#include <cstddef>
#include <string>
#include <vector>

namespace orvex {
namespace test_tools {
namespace tt_detail {

// " (label: a<separator>b)" after the text of a failure, or nothing when
// there are no parts.
std::string failure_note(char const* label, std::vector<std::string> const& parts, char const* separator);

// The messages of the live contexts, for a failed check.
std::string failure_context();
// The messages of the contexts the exception being reported unwound. A
// signal or a time-out unwinds nothing: the contexts it jumped over are not
// shown (their frames are gone).
std::string exception_context();
// The number of live contexts, and forgetting those opened after it was
// taken: a monitored call that a signal ended jumped over their frames.
std::size_t context_depth();
void unwind_context_to(std::size_t depth);
// Forgets every context; called when a test case ends, however it ended.
void reset_context();

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
