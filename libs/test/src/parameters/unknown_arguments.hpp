// In a program without test_main every argument --name or --name=value
// must be a parameter of the library: a misspelt one would otherwise be
// ignored without a word.
#ifndef ORVEX_TEST_SRC_PARAMETERS_UNKNOWN_ARGUMENTS_HPP
#define ORVEX_TEST_SRC_PARAMETERS_UNKNOWN_ARGUMENTS_HPP

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Throws usage_error naming the first argument left in argv (after the
// library took its own) that is not a parameter, or one given without the
// value it needs; with a "did you mean" for a near miss. The arguments after
// "--" are not looked at.
void check_arguments(int argc, char* argv[]);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
