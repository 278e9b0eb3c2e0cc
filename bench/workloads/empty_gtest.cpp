// A program with one empty test.
#include <gtest/gtest.h>

TEST(bench, empty) {}
