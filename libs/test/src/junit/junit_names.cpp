// JUnit names of units and programs.
#include "junit/junit_names.hpp"

namespace orvex {
namespace unit_test {
namespace junit {

// Trailing slashes are dropped first, so "bin/foo//" still gives "foo". A lone "/" survives the
// size check, leaves an empty base and ends as "test", like a null argv0.
std::string program_name(char const* argv0)
{
    std::string path = argv0 ? argv0 : "";
    while(path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string::size_type const slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return base.empty() ? "test" : unit_name(base, 1);
}

std::string unit_name(std::string const& name, unsigned occurrence)
{
    std::string result;
    result.reserve(name.size() + 4);
    for(char c : name) {
        if(c == '\\' || c == '/')
            result += '\\';
        result += c;
    }
    // The first unit of a name stays bare; "a/b" with occurrence 2 becomes a\/b\#2.
    if(occurrence > 1)
        result += "\\#" + std::to_string(occurrence);
    return result;
}

} // namespace junit
} // namespace unit_test
} // namespace orvex
