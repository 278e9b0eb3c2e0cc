// Fixtures' setup() and teardown(): called around the body, where a failed
// ORVEX_REQUIRE ends the case as it does in the body; teardown() runs also
// after a REQUIRE failed in setup() or in the body. A fixture without them
// is made and destroyed as before.
#include <orvex/test.hpp>

struct traced {
    traced() { ORVEX_MESSAGE("constructor"); }
    ~traced() { ORVEX_MESSAGE("destructor"); }
    void setup() { ORVEX_MESSAGE("setup"); }
    void teardown() { ORVEX_MESSAGE("teardown"); }
};

ORVEX_FIXTURE_TEST(runs_in_order, traced)
{
    ORVEX_MESSAGE("body");
}

ORVEX_FIXTURE_TEST(body_requires, traced)
{
    ORVEX_REQUIRE(1 == 2);
    ORVEX_MESSAGE("not reached");
}

struct failing_teardown {
    void teardown() { ORVEX_REQUIRE_MESSAGE(false, "the teardown's REQUIRE"); }
};

ORVEX_FIXTURE_TEST(teardown_requires, failing_teardown)
{
    ORVEX_CHECK(true);
}

struct failing_setup {
    void setup() { ORVEX_REQUIRE_MESSAGE(false, "the setup's REQUIRE"); }
    void teardown() { ORVEX_MESSAGE("teardown after a failed setup"); }
};

ORVEX_FIXTURE_TEST(setup_requires, failing_setup)
{
    ORVEX_MESSAGE("not reached");
}

struct plain {
    int value = 3;
};

ORVEX_FIXTURE_TEST(without_hooks, plain)
{
    ORVEX_CHECK_EQUAL(value, 3);
}
