// Test units of every kind the JUnit file shows: passes, several failures
// in one case, a fatal check, an exception after a checkpoint, a time-out,
// a met expected failure count, a skip by dependency, a skipped suite,
// suites three deep, hostile names and messages, and markup printed to the
// standard output and error.
#include <orvex/test/unit_test.hpp>

#include <iostream>
#include <stdexcept>
#include <string>

#include <unistd.h>

using orvex::unit_test::depends_on;
using orvex::unit_test::expected_failures;
using orvex::unit_test::timeout;

ORVEX_TEST(passes)
{
    ORVEX_CHECK(1 + 1 == 2);
}

ORVEX_TEST(fails_three_times)
{
    ORVEX_CHECK_EQUAL(2 + 2, 5);
    ORVEX_CHECK(true);
    ORVEX_CHECK_MESSAGE(false, "second <failure> & \"quotes\"");
    ORVEX_ERROR("third\nover two lines");
}

ORVEX_TEST(require_aborts)
{
    ORVEX_REQUIRE(1 > 2);
    ORVEX_ERROR("not reached");
}

ORVEX_TEST(throws)
{
    ORVEX_CHECKPOINT("about to throw");
    throw std::runtime_error("out of range");
}

ORVEX_TEST_WITH(times_out, timeout(1))
{
    ORVEX_ERROR("before the time-out");
    sleep(5);
}

ORVEX_TEST_WITH(expected_to_fail, expected_failures(2))
{
    ORVEX_CHECK_EQUAL(1, 2);
    ORVEX_CHECK_EQUAL(3, 4);
}

ORVEX_TEST_WITH(after_failure, depends_on("fails_three_times"))
{
}

ORVEX_TEST(prints_markup)
{
    std::cout << "</TestLog> a < b && c ]]> <testsuite>" << std::endl;
    std::cerr << "</testsuites> & <error" << std::endl;
    ORVEX_CHECK(true);
}

ORVEX_SUITE_BEGIN(outer)

ORVEX_TEST(outer_pass)
{
}

ORVEX_SUITE_BEGIN(middle)

ORVEX_SUITE_BEGIN(inner)

ORVEX_TEST(deep_fail)
{
    ORVEX_ERROR("three suites deep");
}

ORVEX_SUITE_END()

ORVEX_SUITE_END()

ORVEX_SUITE_END()

// Built with the tree interface: a suite skipped by its dependency, and
// names that the JUnit file must keep apart.
namespace {

void never_run()
{
    ORVEX_ERROR("a skipped suite ran");
}

void hostile_messages()
{
    ORVEX_ERROR("control \x01 byte, bad UTF-8 \xff, 'apos' <tag attr=\"v\"> &amp; ]]>");
}

void empty_body()
{
}

void add_units(orvex::unit_test::test_suite& master)
{
    using namespace orvex::unit_test;
    test_unit* dependency = nullptr;
    for(test_unit_id id : master.members()) {
        test_unit const& tu = framework::get(id, tut_any);
        if(tu.p_name.get() == "fails_three_times")
            dependency = const_cast<test_unit*>(&tu);
    }
    test_suite* skipped = ORVEX_TEST_SUITE("skipped_suite");
    skipped->add(ORVEX_TEST_CASE(&never_run));
    test_suite* below = ORVEX_TEST_SUITE("below");
    below->add(ORVEX_TEST_CASE(&never_run));
    skipped->add(below);
    skipped->depends_on(dependency);
    master.add(skipped);

    // "a/b" with case "c" against "a" holding "b" with "c"; twins.
    test_suite* slash = ORVEX_TEST_SUITE("a/b");
    slash->add(make_test_case(callback0<ut_detail::unused>(&empty_body), "c"));
    master.add(slash);
    test_suite* a = ORVEX_TEST_SUITE("a");
    test_suite* b = ORVEX_TEST_SUITE("b");
    b->add(make_test_case(callback0<ut_detail::unused>(&empty_body), "c"));
    a->add(b);
    master.add(a);

    test_suite* names = ORVEX_TEST_SUITE("<names> & \"quotes\" \\ back");
    names->add(make_test_case(callback0<ut_detail::unused>(&empty_body), "twin"));
    names->add(make_test_case(callback0<ut_detail::unused>(&empty_body), "twin"));
    names->add(make_test_case(callback0<ut_detail::unused>(&empty_body), "twin\\#2"));
    names->add(make_test_case(callback0<ut_detail::unused>(&hostile_messages), "messages 'x'"));
    master.add(names);
}

struct registrar {
    registrar() { orvex::unit_test::register_tree_builder(&add_units); }
} const s_registrar;

} // namespace
