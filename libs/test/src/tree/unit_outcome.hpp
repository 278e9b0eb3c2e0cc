// Whether a unit passed, for test_unit::check_dependencies: the tree asks,
// the results collector answers (it keeps the records and says so when the
// library is loaded), so that the tree does not depend on the records.
#ifndef ORVEX_TEST_SRC_TREE_UNIT_OUTCOME_HPP
#define ORVEX_TEST_SRC_TREE_UNIT_OUTCOME_HPP

#include <orvex/test/detail/global_typedef.hpp>

namespace orvex {
namespace unit_test {
namespace ut_detail {

typedef bool (*unit_passed_query)(test_unit_id id);

// Until a query is set no unit has passed: there are no records.
void set_unit_passed_query(unit_passed_query query);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
