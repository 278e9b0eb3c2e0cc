// What a user can be told about each parameter: its name, value, default,
// environment variable and effect. --help prints it; the check of unknown
// arguments looks names up in it.
#ifndef ORVEX_TEST_SRC_PARAMETERS_PARAMETER_CATALOGUE_HPP
#define ORVEX_TEST_SRC_PARAMETERS_PARAMETER_CATALOGUE_HPP

#include <cstddef>
#include <string>

namespace orvex {
namespace unit_test {
namespace ut_detail {

struct parameter_info {
    char const* m_name;    // without the leading "--"
    char const* m_value;   // the value as written in the usage, e.g. "LEVEL"; "" for none
    bool m_value_optional; // may also be given as a bare --name
    char const* m_values;  // the values it takes
    char const* m_default;
    char const* m_environment; // "" for none
    char const* m_effect;
};

parameter_info const* parameters_begin();
parameter_info const* parameters_end();

// The parameter called name, or null.
parameter_info const* find_parameter(std::string const& name);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
