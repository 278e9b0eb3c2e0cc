// The registry's limit on test suites: ids 1 to 0xFEFF, then
// "Too many test suites", with nothing registered by the failed attempt.
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orvex::unit_test;

namespace {

void nothing() {}

TEST(RegistryLimits, SuitesStopBelowMaxTestSuiteId)
{
    test_suite* last = nullptr;
    for(test_unit_id expected = 1; expected < MAX_TEST_SUITE_ID; ++expected) {
        last = new test_suite("s");
        ASSERT_EQ(last->p_id, expected);
    }
    EXPECT_EQ(last->p_id, 0xFEFFu);
    EXPECT_EQ(&framework::get<test_suite>(0xFEFF), last);

    for(int attempt = 0; attempt < 2; ++attempt) {
        try {
            new test_suite("one too many");
            ADD_FAILURE() << "no exception";
        } catch(std::logic_error const& ex) {
            EXPECT_STREQ(ex.what(), "Too many test suites");
        }
    }
    // The failed attempts left no entry behind.
    EXPECT_THROW(framework::get(MAX_TEST_SUITE_ID, tut_any), std::logic_error);

    // Test cases have their own range and still register.
    test_case* tc = make_test_case(callback0<ut_detail::unused>(&nothing), "c");
    EXPECT_EQ(tc->p_id, MIN_TEST_CASE_ID);
    last->add(tc);
    EXPECT_EQ(last->members().size(), 1u);
}

} // namespace
