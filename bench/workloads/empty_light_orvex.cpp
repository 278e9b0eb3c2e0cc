// A program with one empty test, written against the header a test file
// includes.
#include <orvex/test.hpp>

ORVEX_TEST(empty) {}
