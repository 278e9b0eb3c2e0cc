// Cases with nested sections for the filter's section terms: each body says
// when its code outside the sections runs, and each section checks one
// thing, so the log shows which sections ran and in which pass.
#include <orvex/test/unit_test.hpp>

#include <iostream>

ORVEX_SUITE_BEGIN(kitchen)

ORVEX_TEST(stove)
{
    std::cout << "stove set-up\n";
    ORVEX_SECTION("front") {
        ORVEX_SECTION("left") {
            ORVEX_CHECK(true);
        }
        ORVEX_SECTION("right") {
            ORVEX_CHECK(true);
        }
    }
    ORVEX_SECTION("back") {
        ORVEX_SECTION("left") {
            ORVEX_CHECK(true);
        }
    }
    ORVEX_SECTION("in/out") {
        ORVEX_CHECK(true);
    }
}

ORVEX_TEST(sink)
{
    std::cout << "sink set-up\n";
    ORVEX_SECTION("tap") {
        ORVEX_CHECK(true);
    }
    ORVEX_SECTION("drain") {
        ORVEX_CHECK(true);
    }
}

ORVEX_SUITE_END()

// No sections at all.
ORVEX_TEST(plain)
{
    ORVEX_CHECK(true);
}

// A case that needs sink to have run whole.
ORVEX_TEST_WITH(dishes, orvex::unit_test::depends_on("kitchen/sink"))
{
    ORVEX_CHECK(true);
}
