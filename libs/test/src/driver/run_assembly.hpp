// The run as the library's main makes it: assembled by framework::init
// (framework.hpp), then run here.
#ifndef ORVEX_TEST_SRC_DRIVER_RUN_ASSEMBLY_HPP
#define ORVEX_TEST_SRC_DRIVER_RUN_ASSEMBLY_HPP

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Runs the tree framework::init built, restricted to its selection.
void run_selected_tree();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
