// --help: every parameter with its values, default and environment variable.
#ifndef ORVEX_TEST_SRC_SELECTION_HELP_HPP
#define ORVEX_TEST_SRC_SELECTION_HELP_HPP

#include <ostream>

namespace orvex {
namespace unit_test {
namespace ut_detail {

void print_help(std::ostream& out);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
