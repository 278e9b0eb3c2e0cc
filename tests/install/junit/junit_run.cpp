// Test units of every kind the JUnit converter has to show: passing and
// failing checks, a fatal check, an uncaught exception after a checkpoint,
// text the test prints, a met expected failure count, a skipped test case,
// a skipped test suite and nested suites.
#include <orvex/test/unit_test.hpp>

#include <iostream>
#include <stdexcept>
#include <string>

using orvex::unit_test::depends_on;
using orvex::unit_test::expected_failures;

ORVEX_TEST(passes)
{
    ORVEX_CHECK(1 + 1 == 2);
}

ORVEX_TEST(checks_fail)
{
    ORVEX_CHECK_EQUAL(2 + 2, 5);
    ORVEX_WARN(false);
    ORVEX_CHECK_MESSAGE(false, "markup <a href=\"x\">&amp;</a> and 'quotes'");
}

ORVEX_TEST(requires_fail)
{
    ORVEX_REQUIRE(false);
    ORVEX_ERROR("not reached");
}

ORVEX_TEST(throws)
{
    ORVEX_CHECKPOINT("about to throw");
    throw std::runtime_error("out of range");
}

ORVEX_TEST(prints)
{
    std::cout << "printed by the test: 1 > 0\n";
    ORVEX_MESSAGE("a message");
}

ORVEX_TEST_WITH(expected_to_fail, expected_failures(1))
{
    ORVEX_CHECK_EQUAL(1, 2);
}

ORVEX_TEST_WITH(after_failure, depends_on("checks_fail"))
{
}

ORVEX_SUITE_BEGIN(outer)

ORVEX_TEST(inner_pass)
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_BEGIN(inner)

ORVEX_TEST(deep_fail)
{
    ORVEX_ERROR("deep failure");
}

ORVEX_SUITE_END()

ORVEX_SUITE_END()

// A whole suite that depends on a failed test case, built with the tree
// interface after the declared units exist.
namespace {

void never_run()
{
    ORVEX_ERROR("a skipped suite ran");
}

void add_skipped_suite(orvex::unit_test::test_suite& master)
{
    using namespace orvex::unit_test;
    test_unit* dependency = nullptr;
    for(test_unit_id id : master.members()) {
        test_unit const& tu = framework::get(id, tut_any);
        if(tu.p_name.get() == "checks_fail")
            dependency = const_cast<test_unit*>(&tu);
    }
    test_suite* suite = ORVEX_TEST_SUITE("needs_checks_fail");
    suite->add(ORVEX_TEST_CASE(&never_run));
    suite->depends_on(dependency);
    master.add(suite);
}

struct skipped_suite_registrar {
    skipped_suite_registrar() { orvex::unit_test::register_tree_builder(&add_skipped_suite); }
} const s_skipped_suite_registrar;

} // namespace
