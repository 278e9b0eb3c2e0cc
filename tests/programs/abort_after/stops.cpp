// Failures spread over the tree, for --abort_after: the run stops after
// the N-th failed test case, and what comes after it is not run.
#include <orvex/test.hpp>

ORVEX_TEST(first_passes) {}
ORVEX_TEST(first_fails)
{
    ORVEX_CHECK_MESSAGE(false, "failure one");
}
ORVEX_TEST(second_passes) {}

ORVEX_SUITE_BEGIN(inner)
ORVEX_TEST(second_fails)
{
    ORVEX_CHECK_MESSAGE(false, "failure two");
}
ORVEX_TEST(third_passes) {}
ORVEX_SUITE_END()

ORVEX_TEST(third_fails)
{
    ORVEX_CHECK_MESSAGE(false, "failure three");
}

ORVEX_SUITE_BEGIN(later)
ORVEX_TEST(fourth_passes) {}
ORVEX_SUITE_END()
