// framework::init: the order of its steps, what init_unit_test_suite sees,
// and a malformed seed. This executable supplies its own
// init_unit_test_suite in place of the library's adapter. A refused tree
// before any master suite exists is framework_init_refused_test.cpp.
#include <orvex/test/detail/invalid_parameter.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/progress_monitor.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/results_reporter.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace orvex::unit_test;

namespace {

std::function<test_suite*(int, char**)> g_builder;
int g_builder_calls = 0;
std::vector<std::string> g_builder_args;

} // namespace

test_suite* init_unit_test_suite(int argc, char* argv[])
{
    ++g_builder_calls;
    g_builder_args.clear();
    for(int i = 0; i < argc; ++i)
        g_builder_args.push_back(argv[i] ? argv[i] : "(null)");
    return g_builder(argc, argv);
}

namespace {

void nothing() {}

std::ostringstream g_log;

// Calls framework::init with the given arguments after the program name.
void init_with(std::vector<std::string> args)
{
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    for(std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    framework::init(static_cast<int>(args.size()), argv.data());
}

// Records what it hears, and what the log had written by then.
class recorder : public test_observer {
public:
    void test_start(counter_t n) override { events.push_back("test_start " + std::to_string(n)); }
    void test_finish() override { events.push_back("test_finish"); }
    void test_aborted() override {}
    void test_unit_start(test_unit const& tu) override
    {
        events.push_back("start " + tu.p_name.get());
        log_at_start = g_log.str();
    }
    void test_unit_finish(test_unit const& tu, unsigned long) override
    {
        events.push_back("finish " + tu.p_name.get());
        passed_at_finish = results_collector.results(tu.p_id).p_assertions_passed;
    }
    void test_unit_skipped(test_unit const&) override {}
    void test_unit_aborted(test_unit const&) override {}
    void assertion_result(bool passed) override { events.push_back(passed ? "assert 1" : "assert 0"); }
    void exception_caught(orvex::execution_exception const&) override {}

    std::vector<std::string> events;
    std::string log_at_start;
    counter_t passed_at_finish = 0;
};

class FrameworkInit : public ::testing::Test {
protected:
    void SetUp() override
    {
        framework::reset_observers();
        g_log.str("");
        unit_test_log.set_stream(g_log);
        g_builder_calls = 0;
    }
    void TearDown() override { framework::reset_observers(); }
};

TEST_F(FrameworkInit, StepsInOrder)
{
    recorder rec;
    test_suite* master = nullptr;
    std::vector<std::string> seen_at_build;
    g_builder = [&](int, char**) {
        // The parameters were read before the tree is built.
        seen_at_build.push_back(std::to_string(runtime_config::log_level()));
        seen_at_build.push_back(std::to_string(runtime_config::random_seed()));
        framework::register_observer(rec);
        master = new test_suite("master");
        master->add(make_test_case(callback0<ut_detail::unused>(&nothing), "only"));
        return master;
    };
    init_with({"user1", "--log_level=all", "--random=0", "--report_level=no", "user2"});
    EXPECT_EQ(g_builder_args, (std::vector<std::string>{"prog", "user1", "user2"}));
    EXPECT_EQ(seen_at_build, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(&framework::master_test_suite(), master);

    // run() takes the master suite.
    framework::run();
    // The log, registered before the tree was built, heard each start before
    // the recorder; the collector, registered first, counted the end-of-case
    // check before anyone heard the case finish.
    std::vector<std::string> const one_run{"test_start 1", "start master", "start only", "assert 1",
                                           "finish only", "finish master", "test_finish"};
    EXPECT_EQ(rec.events, one_run);
    EXPECT_NE(rec.log_at_start.find("Entering test case \"only\""), std::string::npos) << rec.log_at_start;
    EXPECT_EQ(rec.passed_at_finish, 1u);
    std::string const log = g_log.str();
    std::size_t const check = log.find("Test case has less failures then expected");
    std::size_t const leaving = log.find("Leaving test case \"only\"");
    ASSERT_NE(check, std::string::npos) << log;
    ASSERT_NE(leaving, std::string::npos) << log;
    EXPECT_LT(check, leaving) << log;

    // The run is over and a new one brackets again.
    rec.events.clear();
    framework::run(master->p_id, true);
    EXPECT_EQ(rec.events, one_run);
    EXPECT_TRUE(results_collector.results(master->p_id).passed());
}

TEST_F(FrameworkInit, ProgressMonitorOnlyWhenAsked)
{
    std::ostringstream bar;
    progress_monitor.set_stream(bar);
    g_builder = [](int, char**) {
        test_suite* s = new test_suite("s");
        s->add(make_test_case(callback0<ut_detail::unused>(&nothing), "c"));
        return s;
    };

    init_with({"--log_level=nothing"});
    framework::run();
    EXPECT_EQ(bar.str(), "");

    framework::reset_observers();
    init_with({"--log_level=nothing", "--show_progress=yes"});
    framework::run();
    EXPECT_NE(bar.str(), "");
}

TEST_F(FrameworkInit, NoArguments)
{
    int seen_argc = -1;
    char** seen_argv = nullptr;
    g_builder = [&](int argc, char** argv) {
        seen_argc = argc;
        seen_argv = argv;
        return new test_suite("s");
    };
    char* only_terminator[] = {nullptr};
    framework::init(0, only_terminator);
    EXPECT_EQ(seen_argc, 0);
    EXPECT_EQ(seen_argv, only_terminator);

    framework::reset_observers();
    framework::init(0, nullptr);
    EXPECT_EQ(seen_argc, 0);
    EXPECT_EQ(seen_argv, nullptr);
}

TEST_F(FrameworkInit, MalformedSeedEndsInitBeforeAnythingElse)
{
    g_builder = [](int, char**) -> test_suite* { return nullptr; };
    EXPECT_THROW(init_with({"--random=5x"}), runtime_config::invalid_parameter);
    EXPECT_EQ(g_builder_calls, 0);
    // No observer was registered: the collector would ask for a running case.
    EXPECT_NO_THROW(framework::assertion_result(true));
}

} // namespace
