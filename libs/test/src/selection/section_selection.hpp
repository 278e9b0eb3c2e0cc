// The sections a filter chooses: a term whose path goes past a test case
// names sections of it, outermost first. Sections are found only while the
// body runs, so the choice is made as each one is about to be entered.
#ifndef ORVEX_TEST_SRC_SELECTION_SECTION_SELECTION_HPP
#define ORVEX_TEST_SRC_SELECTION_SECTION_SELECTION_HPP

#include "selection/name_pattern.hpp"

#include <cstddef>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

class tree_index;
class unit_selection;

// A term that reached test case m_case with names left over.
struct section_term {
    std::size_t m_case; // node of the tree
    bool m_exclude;
    std::vector<name_pattern> m_path; // the section names, outermost first
};

// Hands the sections of the running cases to the section tracker: a case
// that a term names without sections runs all its sections but those
// excluded; one that only section terms name runs the sections on their
// paths and everything inside them.
void select_sections(tree_index const& tree, unit_selection const& selection);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
