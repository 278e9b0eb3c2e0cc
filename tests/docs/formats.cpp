// A small run with something of every kind, to show the log and report
// formats.
#include <orvex/test.hpp>

#include <stdexcept>

using orvex::unit_test::depends_on;

ORVEX_TEST(passing)
{
    ORVEX_CHECK(1 + 1 == 2);
}

ORVEX_TEST(failing)
{
    ORVEX_MESSAGE("comparing sums");
    ORVEX_WARN(2 < 1);
    ORVEX_CHECK_EQUAL(1 + 1, 3);
}

ORVEX_TEST_WITH(after_failing, depends_on("failing"))
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_BEGIN(io)

ORVEX_TEST(throwing)
{
    ORVEX_CHECKPOINT("opening the file");
    throw std::runtime_error("disk full");
}

ORVEX_SUITE_END()
