// A critical error early in a large tree: every test case that never
// started is counted as skipped, so the totals are those of the tree.
#include <orvex/test/unit_test.hpp>

#include <csignal>

ORVEX_TEST(first)
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_BEGIN(crashing)

ORVEX_TEST(passes)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(crashes)
{
    std::raise(SIGSEGV);
}

ORVEX_TEST(after_crash)
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_BEGIN(nested_after)
ORVEX_TEST(n1) {}
ORVEX_TEST(n2) {}
ORVEX_SUITE_END()

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN(never_started)
ORVEX_TEST(a) {}
ORVEX_TEST(b) {}
ORVEX_SUITE_BEGIN(deeper)
ORVEX_TEST(c) {}
ORVEX_TEST(d) {}
ORVEX_TEST(e) {}
ORVEX_SUITE_END()
ORVEX_SUITE_END()

ORVEX_TEST(last)
{
    ORVEX_CHECK(true);
}
