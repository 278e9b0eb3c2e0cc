// Leaving a section early hides no sibling that a pass met: a return, a
// break and a continue out of a section, at the top and nested; a section
// named anew on every pass; and the limit of what a pass can know: a
// section after a return in the very first pass is never met.
#include <orvex/test/unit_test.hpp>

#include <iostream>

namespace {

void say(char const* what)
{
    std::cout << orvex::unit_test::framework::current_test_case().p_name.get() << ": " << what << '\n';
}

} // namespace

ORVEX_TEST(returns)
{
    ORVEX_SECTION("a") {
        say("a");
    }
    ORVEX_SECTION("b") {
        say("b");
        return;
    }
    ORVEX_SECTION("c") {
        say("c");
    }
}

ORVEX_TEST(breaks)
{
    char const* const names[] = {"row 0", "row 1", "row 2", "row 3"};
    for(int i = 0; i < 4; ++i) {
        ORVEX_SECTION("row " << i) {
            say(names[i]);
            if(i == 1)
                break;
        }
    }
}

ORVEX_TEST(continues)
{
    char const* const names[] = {"item 0", "item 1", "item 2"};
    for(int i = 0; i < 3; ++i) {
        ORVEX_SECTION("item " << i) {
            say(names[i]);
            if(i == 0)
                continue;
        }
    }
}

ORVEX_TEST(nested_return)
{
    ORVEX_SECTION("outer") {
        ORVEX_SECTION("x") {
            say("outer / x");
        }
        ORVEX_SECTION("y") {
            say("outer / y");
            return;
        }
        ORVEX_SECTION("z") {
            say("outer / z");
        }
    }
    ORVEX_SECTION("last") {
        say("last");
    }
}

ORVEX_TEST(first_pass_return)
{
    ORVEX_SECTION("first") {
        say("first");
        return;
    }
    ORVEX_SECTION("never met") {
        say("never met");
    }
}

ORVEX_TEST(renamed)
{
    static int pass = 0;
    ORVEX_SECTION("fixed") {
    }
    ORVEX_SECTION("pass " << pass++) {
    }
}

ORVEX_TEST(after_renamed)
{
    ORVEX_SECTION("one") {
        say("one");
    }
    ORVEX_SECTION("two") {
        say("two");
    }
}

// A skip ends its section; a failure in a later section makes the case
// failed.
ORVEX_TEST(skips_then_fails)
{
    ORVEX_SECTION("skipped") {
        ORVEX_SKIP("not here");
    }
    ORVEX_SECTION("fails") {
        ORVEX_CHECK(false);
    }
}
