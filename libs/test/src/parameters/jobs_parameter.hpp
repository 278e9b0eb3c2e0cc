// --jobs (ORVEX_TEST_JOBS): the text as given, judged by the worker pool.
#ifndef ORVEX_TEST_SRC_JOBS_PARAMETER_HPP
#define ORVEX_TEST_SRC_JOBS_PARAMETER_HPP

#include "parameters/parameter_values.hpp"

namespace orvex {
namespace unit_test {
namespace runtime_config {

// Empty when neither the argument nor the variable is given.
parameter_text jobs();

} // namespace runtime_config
} // namespace unit_test
} // namespace orvex

#endif
