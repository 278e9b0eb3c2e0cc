// Refusing arguments that are no parameter, with the nearest name.
#include "parameters/unknown_arguments.hpp"

#include "parameters/parameter_catalogue.hpp"
#include "parameters/usage_error.hpp"
#include "text/byte_escape.hpp"
#include "text/edit_distance.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// The parameter closest to name when it is a near miss: at most two edits,
// and fewer than a third of the name's length.
parameter_info const* nearest_parameter(std::string const& name)
{
    parameter_info const* best = nullptr;
    std::size_t best_distance = 3;
    for(parameter_info const* p = parameters_begin(); p != parameters_end(); ++p) {
        std::size_t distance = 0;
        if(is_near_miss(name, p->m_name, &distance) && distance < best_distance) {
            best = p;
            best_distance = distance;
        }
    }
    return best;
}

// "-log_level=all" is a parameter written with one dash: refused with the
// right spelling, where it would otherwise be taken for the program's own
// argument and silently do nothing. Only a parameter's exact name counts, so
// that a program's own short options ("-v", "-x=1") stay its own.
void refuse_single_dash_parameter(std::string const& arg)
{
    if(arg.size() < 2 || arg[0] != '-' || arg[1] == '-')
        return;
    std::size_t const equals = arg.find('=');
    std::string const name = arg.substr(1, equals == std::string::npos ? std::string::npos : equals - 1);
    if(find_parameter(name)) {
        std::string const shown = without_controls(arg);
        throw usage_error("unknown argument " + shown + "; did you mean -" + shown
                          + "? (--help lists the parameters)");
    }
}

} // namespace

void check_arguments(int argc, char* argv[])
{
    for(int i = 1; i < argc; ++i) {
        std::string const arg = argv[i] ? argv[i] : "";
        if(arg == "--")
            return; // the rest is the program's
        refuse_single_dash_parameter(arg);
        if(arg.size() < 3 || arg.compare(0, 2, "--") != 0)
            continue;
        std::size_t const equals = arg.find('=');
        std::string const name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if(name.empty())
            continue;

        parameter_info const* const known = find_parameter(name);
        if(known) {
            // A later copy of a parameter given twice stays as it did before.
            if(equals == std::string::npos && *known->m_value && !known->m_value_optional)
                throw usage_error("--" + name + " needs a value: --" + name + "=" + known->m_value);
            continue;
        }
        std::string message = "unknown parameter " + arg;
        if(parameter_info const* const near = nearest_parameter(name))
            message += "; did you mean --" + std::string(near->m_name) + "?";
        throw usage_error(message + " (--help lists the parameters)");
    }
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
