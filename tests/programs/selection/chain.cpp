// Dependencies and what a filter, a disabled unit and a shard make of them:
// a chain of three cases, a suite that depends on a case, a case that
// depends on a disabled one, and cases that depend on nothing.
#include <orvex/test/unit_test.hpp>

#include <iostream>

using namespace orvex::unit_test;

namespace {

void say_ran()
{
    std::cout << "ran " << framework::current_test_case().p_name.get() << '\n';
}

} // namespace

ORVEX_TEST(base) { say_ran(); }
ORVEX_TEST_WITH(middle, depends_on("base")) { say_ran(); }
ORVEX_TEST_WITH(top, depends_on("middle")) { say_ran(); }

ORVEX_SUITE_BEGIN_WITH(needs_base, depends_on("base"))
ORVEX_TEST(inner_a) { say_ran(); }
ORVEX_TEST(inner_b) { say_ran(); }
ORVEX_SUITE_END()

ORVEX_TEST_WITH(off, disabled()) { say_ran(); }
ORVEX_TEST_WITH(needs_off, depends_on("off")) { say_ran(); }

ORVEX_TEST(lonely_1) { say_ran(); }
ORVEX_TEST(lonely_2) { say_ran(); }
ORVEX_TEST(lonely_3) { say_ran(); }
