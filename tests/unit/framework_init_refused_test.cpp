// framework::init with a tree builder that returns no master suite, in an
// executable of its own: the refusal is only seen before any master suite
// exists, which no other test of a shared process could promise.
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace orvex::unit_test;

namespace {

int g_builder_calls = 0;
std::vector<std::string> g_builder_args;
std::ostringstream g_log;

} // namespace

test_suite* init_unit_test_suite(int argc, char* argv[])
{
    ++g_builder_calls;
    for(int i = 0; i < argc; ++i)
        g_builder_args.push_back(argv[i] ? argv[i] : "(null)");
    return nullptr;
}

namespace {

void nothing() {}

TEST(FrameworkInit, NullSuiteIsRefusedAndWhatWasDoneStays)
{
    unit_test_log.set_stream(g_log);
    std::vector<std::string> args{"prog", "--log_level=test_suite", "user", "--report_level=no"};
    std::vector<char*> argv;
    for(std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    try {
        framework::init(static_cast<int>(args.size()), argv.data());
        ADD_FAILURE() << "no exception";
    } catch(std::logic_error const& ex) {
        EXPECT_STREQ(ex.what(), "Fail to initialize test suite");
    }
    EXPECT_EQ(g_builder_calls, 1);
    EXPECT_EQ(g_builder_args, (std::vector<std::string>{"prog", "user"}));
    EXPECT_THROW(framework::run(), std::logic_error);

    // The parameters were read and the collector and the log registered:
    // a run of some suite is recorded and logged at the configured level.
    EXPECT_EQ(runtime_config::log_level(), log_test_suites);
    test_case* tc = make_test_case(callback0<ut_detail::unused>(&nothing), "tc");
    framework::run(tc);
    EXPECT_TRUE(results_collector.results(tc->p_id).passed());
    EXPECT_NE(g_log.str().find("Entering test case \"tc\""), std::string::npos) << g_log.str();
    framework::reset_observers();
}

} // namespace
