// The error of a run-time parameter's value that is none of the values the
// parameter takes.
#ifndef ORVEX_TEST_DETAIL_INVALID_PARAMETER_HPP
#define ORVEX_TEST_DETAIL_INVALID_PARAMETER_HPP

#include <orvex/test/detail/export.hpp>

#include <stdexcept>
#include <string>

namespace orvex {
namespace unit_test {
namespace runtime_config {

// The message names the argument or environment variable and the value.
class ORVEX_TEST_API invalid_parameter : public std::invalid_argument {
public:
    explicit invalid_parameter(std::string const& message);
};

} // namespace runtime_config
} // namespace unit_test
} // namespace orvex

#endif
