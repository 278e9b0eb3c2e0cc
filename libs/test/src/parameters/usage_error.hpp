// A mistake in how a test program was started (a parameter, a filter, an
// argument): the driver prints "Orvex.Test error: " and the text on the
// standard error and ends with exit code 200, before anything runs.
#ifndef ORVEX_TEST_SRC_PARAMETERS_USAGE_ERROR_HPP
#define ORVEX_TEST_SRC_PARAMETERS_USAGE_ERROR_HPP

#include <stdexcept>
#include <string>

namespace orvex {
namespace unit_test {
namespace ut_detail {

struct usage_error : std::runtime_error {
    explicit usage_error(std::string const& what) : std::runtime_error(what) {}
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
