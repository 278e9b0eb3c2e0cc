// Colour on a terminal: whether to use it, and the escapes that start and
// end a coloured line. Only the human-readable log and the plain report
// use it, and only when it is enabled for their sink.
#ifndef ORVEX_TEST_SRC_TERMINAL_COLOUR_HPP
#define ORVEX_TEST_SRC_TERMINAL_COLOUR_HPP

#include <orvex/test/detail/unit_test_parameters.hpp>

#include <iosfwd>

namespace orvex {
namespace unit_test {
namespace terminal {

enum class colour { red, green, yellow };

// The decision for one sink: yes and no as given; auto colours a terminal
// unless NO_COLOR is set or TERM is unset or "dumb".
bool colour_wanted(runtime_config::color_output_choice choice, bool sink_is_terminal);

void enable_log_colour(bool on);
void enable_report_colour(bool on);
bool log_colour();
bool report_colour();

void start(std::ostream& output, colour c);
void reset(std::ostream& output);

} // namespace terminal
} // namespace unit_test
} // namespace orvex

#endif
