// The units a filter that selects nothing probably meant: "did you mean
// basics/checks?".
#ifndef ORVEX_TEST_SRC_SELECTION_SUGGESTIONS_HPP
#define ORVEX_TEST_SRC_SELECTION_SUGGESTIONS_HPP

#include "selection/filter.hpp"
#include "selection/tree_index.hpp"

#include <string>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// "; did you mean a/b?" (or "a/b, c/d or e/f", at most three paths, each as
// a filter names it exactly) for the units the filter's path terms most
// likely meant, or an empty text when none is near: first the units named
// as a term's last name (written without '*') at another place of the tree,
// else those whose path or name is a near miss of a term's text.
std::string suggest_units(tree_index const& tree, filter const& f);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
