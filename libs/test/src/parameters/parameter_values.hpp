// Turning a parameter's text into its value, one parser per kind of
// parameter. A text that is none of the kind's values is an error naming the
// parameter (the argument or the environment variable it came from) and the
// text; an empty text means the parameter's default.
#ifndef ORVEX_TEST_SRC_PARAMETER_VALUES_HPP
#define ORVEX_TEST_SRC_PARAMETER_VALUES_HPP

#include <orvex/test/detail/invalid_parameter.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/basic_cstring/compare.hpp>

#include <cstddef>
#include <string>

namespace orvex {
namespace unit_test {
namespace runtime_config {

// The text of one parameter and where it was found: "--log_level" for an
// argument, "ORVEX_TEST_LOG_LEVEL" for the environment.
struct parameter_text {
    const_string value;
    const_string origin;
};

// Throws invalid_parameter for the text, saying what was expected.
[[noreturn]] void reject(parameter_text const& text, std::string const& expected);

// One row of a table of named values.
template<typename Value>
struct named_value {
    char const* name;
    Value value;
};

// A name of the table in any letter case.
template<typename Value, std::size_t N>
Value parse_name(parameter_text const& text, named_value<Value> const (&table)[N], Value default_value)
{
    if(text.value.is_empty())
        return default_value;
    for(named_value<Value> const& row : table) {
        if(case_ins_eq(text.value, const_string(row.name)))
            return row.value;
    }
    std::string expected = "one of";
    for(std::size_t i = 0; i < N; ++i)
        expected.append(i == 0 ? " " : ", ").append(table[i].name);
    reject(text, expected);
}

// Exactly "yes" or "no".
bool parse_switch(parameter_text const& text, bool default_value);

// Decimal digits alone, for a number that fits an unsigned int.
unsigned parse_unsigned(parameter_text const& text, unsigned default_value);

} // namespace runtime_config
} // namespace unit_test
} // namespace orvex

#endif
