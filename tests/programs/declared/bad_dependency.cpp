// A dependency on a path that names no declared unit is an error of the
// program, reported before anything runs.
#include <orvex/test/unit_test.hpp>

ORVEX_TEST_WITH(orphan, orvex::unit_test::depends_on("no_such_suite/no_such_case"))
{
    ORVEX_CHECK(true);
}
