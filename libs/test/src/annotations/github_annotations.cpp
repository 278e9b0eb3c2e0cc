// Workflow commands for GitHub Actions.
#include "annotations/github_annotations.hpp"

#include <orvex/test/detail/unit_test_parameters.hpp>

#include <cstdlib>
#include <cstring>
#include <ostream>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// GitHub's escaping of a command's data; a property's value also escapes
// the characters that separate properties.
void write_escaped(std::ostream& output, std::string const& text, bool property)
{
    // One pass over the input, so the % of an escape just written is never escaped again: "50%"
    // and a newline become "50%25%0A".
    for(char const c : text) {
        switch(c) {
        case '%':
            output << "%25";
            break;
        case '\r':
            output << "%0D";
            break;
        case '\n':
            output << "%0A";
            break;
        case ':':
            output << (property ? "%3A" : ":");
            break;
        case ',':
            output << (property ? "%2C" : ",");
            break;
        default:
            output << c;
        }
    }
}

} // namespace

bool annotations_wanted(bool human_log_on_stdout)
{
    // An explicit setting decides here; only the automatic one breaks out of the switch to the
    // test of the environment.
    switch(runtime_config::annotations()) {
    case runtime_config::ANNOTATIONS_GITHUB:
        return true;
    case runtime_config::ANNOTATIONS_NONE:
        return false;
    case runtime_config::ANNOTATIONS_AUTO:
        break;
    }
    // getenv gives null for an unset variable, so the pointer is tested before strcmp. Only the
    // exact text "true" counts, not "1" or "TRUE".
    char const* const actions = std::getenv("GITHUB_ACTIONS");
    return human_log_on_stdout && actions && std::strcmp(actions, "true") == 0;
}

void write_github_annotation(std::ostream& output, std::string const& file, std::size_t line,
                             std::string const& message)
{
    output << "::error";
    // Without a file the line number is dropped too, which leaves "::error::text".
    if(!file.empty()) {
        output << " file=";
        write_escaped(output, file, true);
        output << ",line=" << line;
    }
    output << "::";
    // Line breaks in the message are escaped, so the newline below is the only one written and the
    // command stays on one line.
    write_escaped(output, message, false);
    output << '\n';
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
