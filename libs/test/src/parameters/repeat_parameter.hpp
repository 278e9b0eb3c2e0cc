// --repeat (ORVEX_TEST_REPEAT): how many times the selected test cases run.
#ifndef ORVEX_TEST_SRC_REPEAT_PARAMETER_HPP
#define ORVEX_TEST_SRC_REPEAT_PARAMETER_HPP

namespace orvex {
namespace unit_test {
namespace runtime_config {

// The number of repetitions: 1 by default, 0 for until_failure (the
// selected cases run again until a repetition fails).
unsigned repeat();

} // namespace runtime_config
} // namespace unit_test
} // namespace orvex

#endif
