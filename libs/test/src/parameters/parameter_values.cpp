// The parsers of parameter texts and the error of a text that fits none.
#include "parameters/parameter_values.hpp"

#include "text/byte_escape.hpp"

#include <climits>

namespace orvex {
namespace unit_test {
namespace runtime_config {

invalid_parameter::invalid_parameter(std::string const& message) : std::invalid_argument(message)
{}

void reject(parameter_text const& text, std::string const& expected)
{
    // The text is shown as given, control characters escaped.
    throw invalid_parameter("invalid value \"" + without_controls(text.value) + "\" for "
                            + std::string(text.origin.begin(), text.origin.size()) + "; expected " + expected);
}

bool parse_switch(parameter_text const& text, bool default_value)
{
    if(text.value.is_empty())
        return default_value;
    if(text.value == "yes")
        return true;
    if(text.value == "no")
        return false;
    reject(text, "yes or no");
}

unsigned parse_unsigned(parameter_text const& text, unsigned default_value)
{
    if(text.value.is_empty())
        return default_value;
    unsigned long long value = 0;
    for(char const c : text.value) {
        if(c < '0' || c > '9')
            reject(text, "a decimal number from 0 to " + std::to_string(UINT_MAX));
        value = value * 10 + static_cast<unsigned long long>(c - '0');
        if(value > UINT_MAX)
            reject(text, "a decimal number from 0 to " + std::to_string(UINT_MAX));
    }
    return static_cast<unsigned>(value);
}

} // namespace runtime_config
} // namespace unit_test
} // namespace orvex
