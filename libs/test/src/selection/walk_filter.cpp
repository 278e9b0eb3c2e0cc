// The set of units that walks visit while a selection is in force.
#include "selection/walk_filter.hpp"

namespace orvex {
namespace unit_test {
namespace ut_detail {

unit_set const* s_walked_units = nullptr;

namespace {

void set_flag(std::vector<bool>& flags, test_unit_id index)
{
    if(index >= flags.size())
        flags.resize(index + 1, false);
    flags[index] = true;
}

bool flag(std::vector<bool> const& flags, test_unit_id index)
{
    return index < flags.size() && flags[index];
}

} // namespace

void unit_set::insert(test_unit_id id)
{
    if(test_id_2_unit_type(id) == tut_case)
        set_flag(m_cases, id - MIN_TEST_CASE_ID);
    else
        set_flag(m_suites, id);
}

bool unit_set::contains(test_unit_id id) const
{
    return test_id_2_unit_type(id) == tut_case ? flag(m_cases, id - MIN_TEST_CASE_ID) : flag(m_suites, id);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
