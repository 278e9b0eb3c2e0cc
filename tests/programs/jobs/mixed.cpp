// A program whose cases use most of what a run carries: passes, failures,
// messages, warnings, checkpoints, contexts, exceptions, expected failures,
// sections, skips, dependencies, labels, disabled cases, typed and data
// cases, fixtures, checks from another thread, and output of their own on
// stdout and stderr. Run serially and with --jobs, every output must agree.
#include <orvex/test/unit_test.hpp>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <thread>

using orvex::unit_test::depends_on;
using orvex::unit_test::disabled;
using orvex::unit_test::expected_failures;
using orvex::unit_test::label;

ORVEX_SUITE_BEGIN(basics)

ORVEX_TEST(passes)
{
    for(int i = 0; i < 100; ++i)
        ORVEX_CHECK_EQUAL(i, i);
}

ORVEX_TEST(fails_and_prints)
{
    std::cout << "case output before the failure" << std::endl;
    std::cerr << "case error output" << std::endl;
    ORVEX_CHECK_EQUAL(1, 2);
    std::cout << "case output after the failure\n";
    ORVEX_MESSAGE("a message " << 42);
    ORVEX_WARN(false);
}

ORVEX_TEST(throws)
{
    ORVEX_CHECKPOINT("about to throw");
    ORVEX_TEST_CONTEXT("the context");
    throw std::runtime_error("thrown on purpose");
}

ORVEX_TEST_WITH(known_bug, expected_failures(1))
{
    ORVEX_CHECK(false);
}

ORVEX_TEST(requires)
{
    ORVEX_REQUIRE(1 > 2);
    std::cout << "never printed\n";
}

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN(flow)

ORVEX_TEST(skips)
{
    ORVEX_SKIP("not on this machine");
}

ORVEX_TEST(sections)
{
    ORVEX_CHECK(true);
    ORVEX_SECTION("one")
    {
        std::cout << "in section one\n";
        ORVEX_CHECK_EQUAL(1, 1);
    }
    ORVEX_SECTION("two")
    {
        ORVEX_CHECK_EQUAL(2, 3);
    }
}

ORVEX_TEST(failing)
{
    ORVEX_ERROR("fails on purpose");
}

ORVEX_TEST_WITH(after_failing, depends_on("flow/failing"))
{
    std::cout << "never runs\n";
}

ORVEX_TEST_WITH(after_passing, depends_on("basics/passes") * label("slow"))
{
    ORVEX_CHECK(true);
}

ORVEX_TEST_WITH(off, disabled())
{
    ORVEX_CHECK(false);
}

ORVEX_TEST(other_thread)
{
    std::thread t([] {
        ORVEX_CHECK_EQUAL(3, 4);
        ORVEX_CHECK(true);
    });
    t.join();
}

ORVEX_SUITE_END()

ORVEX_TEMPLATE_TEST(typed, T, int, long)
{
    ORVEX_CHECK_EQUAL(sizeof(T) > 0, true);
}

ORVEX_DATA_TEST(odd, number, {1, 3, 4})
{
    ORVEX_CHECK_EQUAL(number % 2, 1);
}

struct counter_fixture {
    counter_fixture() { std::cout << "fixture set up\n"; }
    ~counter_fixture() { std::cout << "fixture torn down\n"; }
    int value = 1;
};

ORVEX_FIXTURE_TEST(with_fixture, counter_fixture)
{
    ORVEX_CHECK_EQUAL(value, 1);
}
