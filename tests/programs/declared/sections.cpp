// Sections: the body runs once per innermost section, the code outside the
// sections each time; names made at run time in a loop; a failure, a failed
// REQUIRE and an exception inside a section, and the sections after them
// still run; a case without sections reads as always.
#include <orvex/test/unit_test.hpp>

#include <iostream>
#include <stdexcept>
#include <vector>

ORVEX_TEST(nested)
{
    std::vector<int> v{1, 2};
    std::cout << "set-up\n";
    ORVEX_SECTION("grows") {
        v.push_back(3);
        ORVEX_SECTION("by one") {
            ORVEX_CHECK_EQUAL(v.size(), 3u);
        }
        ORVEX_SECTION("twice") {
            v.push_back(4);
            ORVEX_CHECK_EQUAL(v.size(), 5u);
        }
    }
    ORVEX_SECTION("shrinks") {
        v.pop_back();
        ORVEX_CHECK_EQUAL(v.size(), 1u);
    }
}

ORVEX_TEST(rows)
{
    int const squares[] = {0, 1, 5, 9};
    for(int i = 0; i < 4; ++i) {
        ORVEX_SECTION("row " << i) {
            ORVEX_TEST_CONTEXT("i is " << i);
            ORVEX_CHECK_EQUAL(squares[i], i * i);
        }
    }
}

ORVEX_TEST(endings)
{
    ORVEX_SECTION("requires") {
        ORVEX_REQUIRE(1 > 2);
    }
    ORVEX_SECTION("throws") {
        throw std::runtime_error("boom");
    }
    ORVEX_SECTION("after them") {
        ORVEX_CHECK(true);
    }
}

ORVEX_TEST(no_sections)
{
    ORVEX_CHECK(1 > 2);
}

// A skip ends its section only: the sections after it still run.
ORVEX_TEST(skips_inside)
{
    ORVEX_SECTION("first") {
        ORVEX_SKIP("not today");
    }
    ORVEX_SECTION("second") {
        ORVEX_CHECK(true);
    }
}
