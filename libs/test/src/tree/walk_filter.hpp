// The units that walks of the tree visit while a selection is in force: the
// run, its counts, the log, the report and the progress bar all walk the
// tree, so a unit left out here is not run, counted or reported.
#ifndef ORVEX_TEST_SRC_TREE_WALK_FILTER_HPP
#define ORVEX_TEST_SRC_TREE_WALK_FILTER_HPP

#include <orvex/test/detail/global_typedef.hpp>

#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// What a selection decided about each unit of the tree it was made for.
// A unit it did not see (one made later, say by test_main, and run with
// framework::run) is walked: the selection is not about it.
class unit_set {
public:
    void decide(test_unit_id id, bool selected);
    bool contains(test_unit_id id) const;

private:
    enum decision : unsigned char { unseen, left_out, selected };

    std::vector<decision> m_suites; // by id
    std::vector<decision> m_cases;  // by id - MIN_TEST_CASE_ID
};

extern unit_set const* s_walked_units;

// From now on walks visit only these units (their suites included); null
// lifts the restriction. The set must outlive the restriction.
inline void restrict_walks(unit_set const* units)
{
    s_walked_units = units;
}

inline bool selection_in_force()
{
    return s_walked_units != nullptr;
}

inline bool is_selected(test_unit_id id)
{
    return !s_walked_units || s_walked_units->contains(id);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
