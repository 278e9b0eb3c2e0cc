// Colour escapes (SGR) for terminals.
#include "terminal/colour.hpp"

#include <cstdlib>
#include <cstring>
#include <ostream>

namespace orvex {
namespace unit_test {
namespace terminal {

namespace {

// Settles whether a sink gets colour and writes the SGR sequences around coloured text. Both flags
// begin false, so log_colour and report_colour say no until the enable functions are called. start
// and reset write their escapes whatever the flags hold, so a caller has to ask the flag first.
bool s_log_colour = false;
bool s_report_colour = false;

} // namespace

bool colour_wanted(runtime_config::color_output_choice choice, bool sink_is_terminal)
{
    switch(choice) {
    case runtime_config::COLOR_YES:
        return true;
    case runtime_config::COLOR_NO:
        return false;
    default:
        break;
    }
    // Only the presence of NO_COLOR is tested, so setting it to an empty string also turns colour
    // off.
    if(!sink_is_terminal || std::getenv("NO_COLOR"))
        return false;
    char const* const term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

void enable_log_colour(bool on)
{
    s_log_colour = on;
}
void enable_report_colour(bool on)
{
    s_report_colour = on;
}
bool log_colour()
{
    return s_log_colour;
}
bool report_colour()
{
    return s_report_colour;
}

void start(std::ostream& output, colour c)
{
    switch(c) {
    case colour::red:
        output << "\033[31m";
        break;
    case colour::green:
        output << "\033[32m";
        break;
    case colour::yellow:
        output << "\033[33m";
        break;
    }
}

void reset(std::ostream& output)
{
    output << "\033[0m";
}

} // namespace terminal
} // namespace unit_test
} // namespace orvex
