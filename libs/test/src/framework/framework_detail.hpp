// What the framework tells the library's other modules and nobody else.
#ifndef ORVEX_TEST_SRC_FRAMEWORK_DETAIL_HPP
#define ORVEX_TEST_SRC_FRAMEWORK_DETAIL_HPP

#include <orvex/test/detail/global_typedef.hpp>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Whether a unit with this id is registered.
bool is_registered(test_unit_id id);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
