// The bases for an observer and a log format of one's own: each notice or
// call they leave alone does nothing, and an observer of one's own hears
// every check, passing ones included.
#include <orvex/test/empty_test_observer.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/output/compiler_log_formatter.hpp>
#include <orvex/test/output/empty_log_formatter.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/test_tools.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace orvex::unit_test;

namespace {

std::ostringstream g_log;

// Three passing checks (the WARN passes too), one failing, a message and an
// exception.
void body()
{
    ORVEX_CHECK(true);
    ORVEX_CHECK_EQUAL(1, 1);
    ORVEX_WARN(true);
    ORVEX_CHECK(false);
    ORVEX_MESSAGE("a message");
    throw std::runtime_error("thrown");
}

// Runs body as a test case with the collector and the log registered, the
// log at the given threshold, and returns what the log wrote, without the
// testing time.
std::string run_body(log_level threshold, test_observer* extra = nullptr)
{
    g_log.str("");
    unit_test_log.set_stream(g_log);
    unit_test_log.set_threshold_level(threshold);
    framework::reset_observers();
    framework::register_observer(results_collector);
    framework::register_observer(unit_test_log);
    if(extra)
        framework::register_observer(*extra);
    framework::run(make_test_case(callback0<ut_detail::unused>(&body), "body"));
    framework::reset_observers();
    return std::regex_replace(g_log.str(), std::regex("; testing time: [0-9]+(ms|mks)"), "");
}

// Hears the checks only.
class check_counter : public empty_test_observer {
public:
    void assertion_result(bool passed) override { ++(passed ? passes : failures); }

    int passes = 0;
    int failures = 0;
};

TEST(ExtensionBases, AnObserverOfOnesOwnHearsEveryCheckAndChangesNothing)
{
    for(log_level const threshold : {log_all_errors, log_successful_tests}) {
        SCOPED_TRACE(threshold);
        std::string const log_without = run_body(threshold);

        check_counter counter;
        std::string const log_with = run_body(threshold, &counter);
        // Three passes and the end-of-case check, which holds: one failure
        // against none expected.
        EXPECT_EQ(counter.passes, 4);
        EXPECT_EQ(counter.failures, 1);
        EXPECT_EQ(log_with, log_without);
    }
}

// Writes nothing at all.
class silent_format : public output::empty_log_formatter {};

// Keeps only the entries' texts, one a line.
class values_only : public output::empty_log_formatter {
public:
    void log_entry_value(std::ostream& out, const_string text) override { out << text; }
    void log_entry_finish(std::ostream& out) override { out << '\n'; }
};

TEST(ExtensionBases, ALogFormatOverridesOnlyTheCallsItNeeds)
{
    unit_test_log.set_formatter(new silent_format);
    EXPECT_EQ(run_body(log_successful_tests), "");
    EXPECT_EQ(run_body(log_test_suites), "");

    unit_test_log.set_formatter(new values_only);
    EXPECT_EQ(run_body(log_successful_tests), "check true passed\n"
                                              "check 1 == 1 passed\n"
                                              "check true passed\n"
                                              "check false failed\n"
                                              "a message\n"
                                              "check 'Test case has less failures then expected' passed\n");
    EXPECT_EQ(run_body(log_all_errors), "check false failed\n");

    unit_test_log.set_formatter(new output::compiler_log_formatter);
}

} // namespace
