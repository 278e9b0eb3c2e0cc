// What the framework tells the library's other modules and nobody else.
#ifndef ORVEX_TEST_SRC_FRAMEWORK_DETAIL_HPP
#define ORVEX_TEST_SRC_FRAMEWORK_DETAIL_HPP

#include <orvex/test/detail/global_typedef.hpp>

namespace orvex {
namespace unit_test {

class test_observer;

namespace ut_detail {

// Registers an observer that does nothing with passed assertions, so that
// passing checks keep their inline path.
void register_observer_blind_to_passes(test_observer& to);

// Whether a unit with this id is registered.
bool is_registered(test_unit_id id);

// Whether the observers leave a passed assertion to the inline path: the
// results collector counts it once, the log and the progress bar do nothing
// with it, and there is no other observer.
bool observers_count_quietly();

// The id of the running test case, or INV_TEST_UNIT_ID.
test_unit_id running_test_case();
bool test_case_running();

// Whether the unit is being run: a suite whose members are being walked, or
// the test case whose body runs.
bool is_running(test_unit_id id);

// Whether the run was abandoned after a critical error: the units it skips
// from then on were not started for that reason.
bool run_abandoned();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
