// The reporter before any setter runs: confirmation level, plain format,
// standard error stream. Its own executable, so nothing configured it yet.
#include <orvex/test/unit_test.hpp>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

using namespace orvex::unit_test;

namespace {

void pass_one()
{
    ORVEX_CHECK(true);
}

TEST(ReporterDefaults, ConfirmationInPlainTextOnStandardError)
{
    framework::register_observer(results_collector);
    test_suite* suite = new test_suite("suite");
    suite->add(make_test_case(callback0<ut_detail::unused>(&pass_one), "one"));
    framework::run(suite);

    // The report goes to the process's standard error, through the buffer
    // std::cerr has; another buffer given to std::cerr does not divert it.
    std::ostringstream diverted;
    std::streambuf* const original = std::cerr.rdbuf(diverted.rdbuf());
    testing::internal::CaptureStderr();
    results_reporter::make_report(INV_REPORT_LEVEL, suite->p_id);
    std::string const captured = testing::internal::GetCapturedStderr();
    std::cerr.rdbuf(original);

    EXPECT_EQ("\n*** No errors detected\n", captured);
    EXPECT_EQ("", diverted.str());
    framework::reset_observers();
}

} // namespace
