// --list_content: the tree a selection runs, without running it; HRF for
// people, XML for tools (the CTest discovery reads it).
#ifndef ORVEX_TEST_SRC_SELECTION_LISTING_HPP
#define ORVEX_TEST_SRC_SELECTION_LISTING_HPP

#include "selection/tree_index.hpp"
#include "selection/unit_selection.hpp"

#include <ostream>

namespace orvex {
namespace unit_test {
namespace ut_detail {

void list_hrf(std::ostream& out, tree_index const& tree, unit_selection const& selection);
void list_xml(std::ostream& out, tree_index const& tree, unit_selection const& selection);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
