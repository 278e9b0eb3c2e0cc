// An observer of one's own finds each unit's suite and each failed check's
// place, as a listener that prints "suite.case" and "file:line" needs.
#include <orvex/test/empty_test_observer.hpp>
#include <orvex/test/unit_test.hpp>

#include <iostream>

namespace {

using namespace orvex::unit_test;

struct place_printer : empty_test_observer {
    void test_unit_start(test_unit const& tu) override
    {
        std::cout << "start " << tu.p_type_name.get() << ' ' << tu.p_name.get() << " in ";
        // A unit without a parent has INV_TEST_UNIT_ID here, which names no suite, so this test
        // must come before the lookup below.
        if(tu.parent_id() == INV_TEST_UNIT_ID)
            std::cout << "no suite\n";
        else
            std::cout << framework::get<test_suite>(tu.parent_id()).p_name.get() << '\n';
    }
    // The place arrives together with the failure, so the observer keeps no state between notices.
    void assertion_failed(test_unit const& tu, const_string const& file, std::size_t line) override
    {
        std::cout << "failure of " << tu.p_name.get() << " at " << file << ':' << line << '\n';
    }
};

place_printer s_printer;

void register_printer(test_suite&)
{
    framework::register_observer(s_printer);
}

// The comma expression makes the registration a side effect of initialising this variable, so no
// code has to call it; the value is always true and is not read here.
bool const s_registered = (register_tree_builder(&register_printer), true);

} // namespace

ORVEX_SUITE_BEGIN(outer)

ORVEX_TEST(checks)
{
    ORVEX_CHECK(true);
    ORVEX_WARN(false);
    ORVEX_CHECK_EQUAL(1, 2);
}

ORVEX_SUITE_BEGIN(inner)

ORVEX_TEST(requires)
{
    ORVEX_REQUIRE(false);
}

ORVEX_SUITE_END()

ORVEX_SUITE_END()

ORVEX_TEST(top) {}
