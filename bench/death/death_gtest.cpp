// GoogleTest's side of death_orvex.cpp: the same statement, EXPECT_DEATH in
// the style given by --gtest_death_test_style.
#include "death_cost.hpp"

#include <gtest/gtest.h>

TEST(Death, CheckCost)
{
    measure_death_check("gtest", [] { EXPECT_DEATH(std::abort(), ""); });
}
