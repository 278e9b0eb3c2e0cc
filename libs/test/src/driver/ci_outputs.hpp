// The outputs CI servers read, set up from the parameters before the run:
// the log's and the report's sinks with their colour and flushing, the
// JUnit file (also where Bazel asks for it), Bazel's premature exit file.
#ifndef ORVEX_TEST_SRC_DRIVER_CI_OUTPUTS_HPP
#define ORVEX_TEST_SRC_DRIVER_CI_OUTPUTS_HPP

namespace orvex {
namespace unit_test {
namespace ci {

// Throws std::logic_error when a sink or the JUnit file cannot be opened.
// program is argv[0].
void set_up_outputs(char const* program);

// False when an output could not be written completely; it was reported.
bool outputs_complete();

} // namespace ci
} // namespace unit_test
} // namespace orvex

#endif
