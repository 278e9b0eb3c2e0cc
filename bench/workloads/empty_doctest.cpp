// A program with one empty test.
#include <doctest/doctest.h>

TEST_CASE("empty") {}
