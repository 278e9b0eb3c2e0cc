// Refusing arguments that are no parameter, with the nearest name.
#include "parameters/unknown_arguments.hpp"

#include "parameters/parameter_catalogue.hpp"
#include "parameters/usage_error.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// The number of single-character insertions, deletions, replacements and
// swaps of neighbours that turn a into b.
std::size_t edit_distance(std::string const& a, std::string const& b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for(std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for(std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for(std::size_t i = 1; i <= a.size(); ++i) {
        for(std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t const cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if(i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The parameter closest to name when it is a near miss: at most two edits,
// and fewer than a third of the name's length.
parameter_info const* nearest_parameter(std::string const& name)
{
    parameter_info const* best = nullptr;
    std::size_t best_distance = 3;
    for(parameter_info const* p = parameters_begin(); p != parameters_end(); ++p) {
        std::size_t const distance = edit_distance(name, p->m_name);
        if(distance < best_distance && distance * 3 < std::max(name.size(), static_cast<std::size_t>(3))) {
            best = p;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace

void check_arguments(int argc, char* argv[])
{
    for(int i = 1; i < argc; ++i) {
        std::string const arg = argv[i] ? argv[i] : "";
        if(arg == "--")
            return; // the rest is the program's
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
