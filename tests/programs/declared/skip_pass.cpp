// A skipped case is not a failure: a run of passes and skips succeeds.
#include <orvex/test/unit_test.hpp>

ORVEX_TEST(passes) {}

ORVEX_TEST(skips)
{
    ORVEX_SKIP("not on this platform");
}
