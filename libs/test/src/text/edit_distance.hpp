// How far apart two names are, for the "did you mean" hints of unknown
// parameters and of filters that select nothing.
#ifndef ORVEX_TEST_SRC_TEXT_EDIT_DISTANCE_HPP
#define ORVEX_TEST_SRC_TEXT_EDIT_DISTANCE_HPP

#include <cstddef>
#include <string>

namespace orvex {
namespace unit_test {

// The number of single-character insertions, deletions, replacements and
// swaps of neighbours that turn a into b.
std::size_t edit_distance(std::string const& a, std::string const& b);

// Whether b is a near miss of a: at most two edits, and fewer than a third
// of a's length (taken as at least 3), so that short names are not taken for
// each other. Sets *distance when it is.
bool is_near_miss(std::string const& a, std::string const& b, std::size_t* distance);

} // namespace unit_test
} // namespace orvex

#endif
