// The text of ORVEX_CAPTURE: each value's source text and printed value.
#include "checks/check_steps.hpp"

#include <orvex/test/detail/captures.hpp>

#include <string>
#include <vector>

namespace orvex {
namespace test_tools {
namespace tt_detail {

void write_captured(message_builder& out, char const* names, std::size_t count, value_text const* values)
{
    std::vector<std::string> const pieces = split_arguments(const_string(names), count);
    std::string text;
    for(std::size_t i = 0; i < count; ++i) {
        if(i > 0)
            text += ", ";
        text += pieces[i];
        text += " := ";
        text.append(values[i].data(), values[i].size());
    }
    out << text;
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
