// Reading the text of a caught standard exception whose what() may throw
// (which ends in std::terminate, what() being noexcept) or fault.
#ifndef ORVEX_TEST_SRC_GUARDED_WHAT_HPP
#define ORVEX_TEST_SRC_GUARDED_WHAT_HPP

#include <exception>

namespace orvex {
namespace detail {

enum class what_outcome { read, threw, faulted };

// Calls ex.what() and sets text to its result. A what() that throws comes
// back as what_outcome::threw; with catch_faults, one that raises SIGSEGV,
// SIGBUS or SIGFPE comes back as what_outcome::faulted. Not reentrant; to be
// called from the handler that caught ex.
what_outcome guarded_what(std::exception const& ex, char const*& text, bool catch_faults);

} // namespace detail
} // namespace orvex

#endif
