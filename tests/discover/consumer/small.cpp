// Two cases, discovered when ctest starts.
#include <orvex/test/unit_test.hpp>

ORVEX_TEST(first) {}

ORVEX_SUITE_BEGIN_WITH(group, ::orvex::unit_test::label("quick"))
ORVEX_TEST(second) {}
ORVEX_SUITE_END()
