// Where each declared test case is written, for the messages that have no
// place of their own (an uncaught exception with no checkpoint). Cases
// built by hand have none.
#ifndef ORVEX_TEST_SRC_REGISTRATION_DECLARED_PLACE_HPP
#define ORVEX_TEST_SRC_REGISTRATION_DECLARED_PLACE_HPP

#include <orvex/test/detail/global_typedef.hpp>

#include <cstddef>

namespace orvex {
namespace unit_test {
namespace ut_detail {

void note_declared_place(test_unit_id id, char const* file, std::size_t line);

// False, with file and line unchanged, for a case that was not declared.
bool declared_place(test_unit_id id, char const*& file, std::size_t& line);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
