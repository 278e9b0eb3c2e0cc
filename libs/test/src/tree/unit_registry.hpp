// The registry of test units: every unit registers itself as it is built and
// gets its id; the registry owns the units until the process ends. The
// framework walks and runs what is registered here.
#ifndef ORVEX_TEST_SRC_TREE_UNIT_REGISTRY_HPP
#define ORVEX_TEST_SRC_TREE_UNIT_REGISTRY_HPP

#include <orvex/test/detail/global_typedef.hpp>

#include <cstddef>
#include <vector>

namespace orvex {
namespace unit_test {

class test_case;
class test_suite;
class test_unit;

namespace ut_detail {

// Gives the unit the next id of its kind; throws std::logic_error when it
// has an id already or when the ids of its kind are used up.
void register_unit(test_case& tc);
void register_unit(test_suite& ts);

// The registered unit with this id, or null.
test_unit const* find_unit(test_unit_id id);
// The same, of a type in t; throws std::logic_error for an unknown id or a
// unit of another type.
test_unit const& registered_unit(test_unit_id id, test_unit_type t);

// The registered suites in ascending id order, and how many test cases are
// registered.
std::vector<test_unit const*> const& registered_suites();
std::size_t registered_case_count();

// Whether the unit is being run (a suite whose members are being walked
// takes no new member). The framework, which runs the units, answers; until
// it says how, nothing runs.
using unit_running_query = bool (*)(test_unit_id id);
void set_unit_running_query(unit_running_query query);
bool unit_running(test_unit_id id);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
