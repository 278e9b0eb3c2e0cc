// A test file of the light header that uses next to nothing of it: what the
// header defines must not be reported as unused.
#include <orvex/test.hpp>

ORVEX_TEST(nothing_else) {}
