// A tree for the filter's terms: declared suites and cases with labels,
// disabled units, a dependency, a time limit and expected failures, and a
// suite of names built through the tree API that hold every character the
// filter treats specially. Each case says that it ran.
#include <orvex/test/unit_test.hpp>

#include <iostream>

using namespace orvex::unit_test;

namespace {

void say_ran()
{
    std::cout << "ran " << framework::current_test_case().p_name.get() << '\n';
}

void build_odd_names(test_suite& master)
{
    test_suite* odd = new test_suite("odd names");
    master.add(odd);
    char const* const names[] = {"a*b", "aXb", "x/y", "!bang", "@at", "back\\slash", "comma, here", "semi;colon",
                                 "[bracket]", "quote\"s", "dollar $HOME", "unicode \xc3\xa9\xe2\x9c\x93"};
    for(char const* name : names)
        odd->add(new test_case(name, callback0<ut_detail::unused>(&say_ran)));
}

struct odd_names_registration {
    odd_names_registration() { register_tree_builder(&build_odd_names); }
} const s_odd_names;

} // namespace

ORVEX_TEST(alpha) { say_ran(); }
ORVEX_TEST_WITH(beta, label("fast")) { say_ran(); }

ORVEX_SUITE_BEGIN_WITH(kitchen, label("slow"))

ORVEX_TEST(oven) { say_ran(); }
ORVEX_TEST_WITH(fridge, timeout(5) * label("cold") * label("fast")) { say_ran(); }
ORVEX_TEST_WITH(broken, disabled()) { say_ran(); }

ORVEX_SUITE_BEGIN(pantry)
ORVEX_TEST(flour) { say_ran(); }
ORVEX_TEST_WITH(sugar, expected_failures(1))
{
    say_ran();
    ORVEX_CHECK(1 + 1 == 3);
}
ORVEX_SUITE_END()

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN_WITH(attic, disabled())
ORVEX_TEST(box) { say_ran(); }
ORVEX_SUITE_END()

// After its dependency, which has to have passed when it starts.
ORVEX_TEST_WITH(gamma, depends_on("kitchen/oven")) { say_ran(); }
