// Cases for Bazel's shards: two suites, a name the filter must escape, and
// a dependency that keeps two cases in the same shard.
#include <orvex/test/unit_test.hpp>

ORVEX_TEST(one) {}
ORVEX_TEST(two) {}
ORVEX_TEST(three) {}

ORVEX_SUITE_BEGIN(group)
ORVEX_TEST(first) {}
ORVEX_TEST(second) {}
ORVEX_TEST_WITH(after_first, ::orvex::unit_test::depends_on("group/first")) {}
ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN(other)
ORVEX_TEST(alpha) {}
ORVEX_TEST(beta) { ORVEX_CHECK(2 + 2 == 4); }
ORVEX_SUITE_END()
