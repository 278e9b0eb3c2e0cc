// The set of units that walks visit while a selection is in force.
#include "tree/walk_filter.hpp"

namespace orvex {
namespace unit_test {
namespace ut_detail {

unit_set const* s_walked_units = nullptr;

namespace {

template<typename Decision>
void set_decision(std::vector<Decision>& decisions, test_unit_id index, Decision d, Decision fill)
{
    // Grows the table just far enough: index 4 in an empty table makes five entries, with 0 to 3
    // set to fill.
    if(index >= decisions.size())
        decisions.resize(index + 1, fill);
    decisions[index] = d;
}

} // namespace

void unit_set::decide(test_unit_id id, bool is_selected)
{
    decision const d = is_selected ? selected : left_out;
    // Case ids are shifted so that the first case uses slot 0. Suite ids index directly, and as
    // they start at 1, slot 0 stays unused.
    if(test_id_2_unit_type(id) == tut_case)
        set_decision(m_cases, id - MIN_TEST_CASE_ID, d, unseen);
    else
        set_decision(m_suites, id, d, unseen);
}

bool unit_set::contains(test_unit_id id) const
{
    std::vector<decision> const& decisions = test_id_2_unit_type(id) == tut_case ? m_cases : m_suites;
    test_unit_id const index = test_id_2_unit_type(id) == tut_case ? id - MIN_TEST_CASE_ID : id;
    // Only an explicit left_out excludes a unit. One never decided, whether past the end or still
    // unseen, counts as contained.
    return index >= decisions.size() || decisions[index] != left_out;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
