// Declared test cases, second translation unit: it reopens the suite of the
// first one, adds a second fixture case, a failing fixture and the
// decorations for dependencies and time limits.
#include <orvex/test/unit_test.hpp>

#include <stdexcept>
#include <unistd.h>

#include "tracked_fixture.hpp"

namespace {

struct throwing_fixture {
    throwing_fixture() { throw std::runtime_error("fixture could not be set up"); }
};

} // namespace

ORVEX_SUITE_BEGIN(shapes)

ORVEX_FIXTURE_TEST(fixture_second, tracked_fixture)
{
    // A fresh object: the first case's change is gone.
    ORVEX_CHECK_EQUAL(value, 1);
    ORVEX_CHECK_EQUAL(tracked_fixture::made, 2);
}

ORVEX_FIXTURE_TEST(broken_fixture, throwing_fixture)
{
    ORVEX_ERROR("the body of a case whose fixture failed must not run");
}

ORVEX_TEST_WITH(needs_broken, orvex::unit_test::depends_on("shapes/broken_fixture"))
{
    ORVEX_ERROR("a case whose dependency failed must not run");
}

ORVEX_TEST_WITH(needs_square, orvex::unit_test::depends_on("shapes/square"))
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_END()

ORVEX_TEST_WITH(too_slow, orvex::unit_test::timeout(1) * orvex::unit_test::depends_on("top_level"))
{
    ::sleep(5);
    ORVEX_ERROR("the time limit did not stop this case");
}
