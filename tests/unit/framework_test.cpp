// The framework: registry, lookups, observers and the run with its notices,
// nesting, dependency skips, critical errors and the seeded order.
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/test_tools.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace orvex::unit_test;

namespace {

// Every notice as one line of text, shared by all recorders so that the
// interleaving of several observers shows.
std::vector<std::string> g_events;

// Turns notices into text so that a test can compare a whole run with one literal list. The lines
// go to g_events, which outlives the recorder, so a test that runs twice has to clear the list
// itself.
class recorder : public test_observer {
public:
    explicit recorder(std::string tag = std::string()) : m_tag(std::move(tag)) {}

    void test_start(counter_t n) override { add("test_start " + std::to_string(n)); }
    void test_finish() override { add("test_finish"); }
    void test_aborted() override { add("test_aborted"); }
    void test_unit_start(test_unit const& tu) override
    {
        // The line is recorded before the hook runs, so a hook that throws still leaves its
        // "start" line behind; ObserverExceptionLeavesTheRunAtOnce expects that.
        add("start " + tu.p_name.get());
        if(on_unit_start)
            on_unit_start(tu);
    }
    void test_unit_finish(test_unit const& tu, unsigned long elapsed) override
    {
        // A suite's elapsed time is always 0; a case's varies and is kept apart.
        if(tu.p_type == tut_suite)
            add("finish " + tu.p_name.get() + " " + std::to_string(elapsed));
        else {
            add("finish " + tu.p_name.get());
            m_case_elapsed.push_back(elapsed);
        }
    }
    void test_unit_skipped(test_unit const& tu) override { add("skipped " + tu.p_name.get()); }
    void test_unit_aborted(test_unit const& tu) override { add("aborted " + tu.p_name.get()); }
    void assertion_result(bool passed) override { add(passed ? "assert 1" : "assert 0"); }
    void exception_caught(orvex::execution_exception const& ex) override
    {
        // The code is written as its number: user_error gives "exception 200", a
        // std::runtime_error "exception 205" and SIGSEGV "exception 225".
        add("exception " + std::to_string(static_cast<int>(ex.code())));
    }

    // Empty unless a test sets it; lets a test act, or throw, from inside a start notice.
    std::function<void(test_unit const&)> on_unit_start;
    // One entry for each finished case, in the order they finish, so an index here is a position
    // in the run.
    std::vector<unsigned long> m_case_elapsed;

private:
    void add(std::string const& event) { g_events.push_back(m_tag + event); }
    std::string m_tag;
};

// At namespace scope because the log still holds this stream after a test ends: TearDown gives it
// no other one, so a stream inside the fixture would be destroyed too early.
std::ostringstream g_log_output;

// Observers as framework::init registers them (the results collector first,
// because dependencies read its records), then the recorder; the log writes
// into a string.
class FrameworkRun : public ::testing::Test {
protected:
    // Brings process-wide state back to a known start. The registry is not reset, so units and ids
    // of earlier tests remain; tests therefore compare ids with each other and not with fixed
    // numbers.
    void SetUp() override
    {
        // With no arguments the defaults return, seed 0 among them, so a --random from an earlier
        // test does not shuffle this one.
        set_parameters({});
        g_events.clear();
        g_log_output.str("");
        unit_test_log.set_stream(g_log_output);
        unit_test_log.set_threshold_level(log_all_errors);
        framework::reset_observers();
        framework::register_observer(results_collector);
        framework::register_observer(m_recorder);
    }
    // m_recorder dies with the fixture, so the framework has to let go of it first.
    void TearDown() override { framework::reset_observers(); }

    static void set_parameters(std::vector<std::string> args)
    {
        // The first element stands for the program name and must be in place before the pointers
        // are taken, since an insertion moves the strings.
        args.insert(args.begin(), "prog");
        std::vector<char*> argv;
        for(std::string& a : args)
            argv.push_back(&a[0]);
        // The terminating null that main's argv has too; argc, taken from args, does not count it.
        argv.push_back(nullptr);
        int argc = static_cast<int>(args.size());
        // init receives the address of argc and may change both it and the array. Both are local,
        // so whatever arguments are left over are dropped here.
        runtime_config::init(&argc, argv.data());
    }

    recorder m_recorder;
};

typedef std::vector<std::string> events;

// Takes a std::function so that a body can be a lambda with captures. What it captures by
// reference must live until the run is over. Making the case also registers it, which takes the
// next case id.
test_case* make_case(char const* name, std::function<void()> body)
{
    return make_test_case(callback0<ut_detail::unused>(body), name);
}
// The body makes no check, so the single "assert 1" such a case shows in the events comes from the
// collector's end-of-case check.
test_case* passing_case(char const* name)
{
    return make_case(name, [] {});
}
// Members run in the order given here unless a seed shuffles them. They are built before the suite
// itself, so a suite nested in the argument list gets a lower id than the one around it.
test_suite* make_suite(char const* name, std::vector<test_unit*> const& members)
{
    test_suite* s = new test_suite(name);
    for(test_unit* m : members)
        s->add(m);
    return s;
}

// Before any master suite exists.
TEST_F(FrameworkRun, RunWithoutMasterSuiteIsRefused)
{
    try {
        framework::run();
        // Reached when the call returns normally. Without it a missing exception would pass
        // unnoticed, as the text is compared only in the handler.
        ADD_FAILURE() << "no exception";
    } catch(std::logic_error const& ex) {
        EXPECT_STREQ(ex.what(), "Test unit is initialized");
    }
    EXPECT_THROW(framework::run(INV_TEST_UNIT_ID, false), std::logic_error);
    try {
        framework::master_test_suite();
        ADD_FAILURE() << "no exception";
    } catch(std::logic_error const& ex) {
        EXPECT_STREQ(ex.what(), "No master test suite");
    }
    // The refusals come before test_start, so observers hear nothing of them.
    EXPECT_TRUE(g_events.empty());
}

// Lookups of ids no unit has never add an entry or touch a missing unit.
TEST_F(FrameworkRun, LookupErrors)
{
    test_suite* s = make_suite("s", {});
    test_case* c = passing_case("c");

    // Real and missing ids, asked for with the right type, the wrong type and tut_any. A wrong
    // type on a real id has its own message; for a missing id the message gives the number in
    // decimal, so 0xFEFF reads 65279.
    struct {
        test_unit_id id;
        test_unit_type type;
        char const* error; // null: found
    } const cases[] = {
        {s->p_id, tut_suite, nullptr},
        {s->p_id, tut_any, nullptr},
        {s->p_id, tut_case, "Invalid test unit type"},
        {c->p_id, tut_case, nullptr},
        {c->p_id, tut_any, nullptr},
        {c->p_id, tut_suite, "Invalid test unit type"},
        {0, tut_any, "Invalid test unit id 0"},
        {0xFEFF, tut_suite, "Invalid test unit id 65279"},
        {0x7FFFFFFF, tut_case, "Invalid test unit id 2147483647"},
        {INV_TEST_UNIT_ID, tut_any, "Invalid test unit id 4294967295"},
    };
    // The second round asks the same again: had a failed lookup left an empty entry behind, that
    // id would now be answered differently.
    for(int round = 0; round < 2; ++round) {
        for(auto const& l : cases) {
            SCOPED_TRACE(l.id);
            if(!l.error) {
                EXPECT_EQ(framework::get(l.id, l.type).p_id, l.id);
                continue;
            }
            try {
                framework::get(l.id, l.type);
                ADD_FAILURE() << "no exception";
            } catch(std::logic_error const& ex) {
                EXPECT_STREQ(ex.what(), l.error);
            }
        }
    }
    // Compares addresses: the lookup returns the registered object itself, and asking for the base
    // type accepts a case.
    EXPECT_EQ(&framework::get<test_unit>(c->p_id), c);

    // Ids that were looked up stay free: the next units get them as usual.
    test_suite* next_suite = new test_suite("next");
    // The case c was made after s, but cases draw from a range of their own, so the suite ids stay
    // consecutive.
    EXPECT_EQ(next_suite->p_id, s->p_id + 1);
    EXPECT_EQ(&framework::get<test_suite>(next_suite->p_id), next_suite);

    // A run of an unknown id, or of no unit, fails before any notice; so
    // does a dependency on no unit.
    EXPECT_THROW(framework::run(test_unit_id(0xFEFE)), std::logic_error);
    // The id before lies within the suites' range, which ends at 0xFEFF; this one lies above it.
    EXPECT_THROW(framework::run(test_unit_id(0x7FFFFFFE)), std::logic_error);
    try {
        // The cast gives the null pointer a type, so that the overload taking a unit is the one
        // called.
        framework::run(static_cast<test_unit const*>(nullptr));
        ADD_FAILURE() << "no exception";
    } catch(std::logic_error const& ex) {
        EXPECT_STREQ(ex.what(), "No test unit to run");
    }
    try {
        c->depends_on(nullptr);
        ADD_FAILURE() << "no exception";
    } catch(std::logic_error const& ex) {
        EXPECT_STREQ(ex.what(), "A test unit cannot depend on no unit");
    }
    // The refused call must not leave a null entry in the list.
    EXPECT_TRUE(c->dependencies().empty());
    EXPECT_TRUE(g_events.empty());

    // Outside any test case there is no current test case.
    for(int round = 0; round < 2; ++round) {
        try {
            framework::current_test_case();
            ADD_FAILURE() << "no exception";
        } catch(std::logic_error const& ex) {
            EXPECT_STREQ(ex.what(), "No test case is running");
        }
    }
    // Reporting an abort needs a running case as well, and is refused before any observer is told.
    EXPECT_THROW(framework::test_unit_aborted(), std::logic_error);
    EXPECT_TRUE(g_events.empty());
}

// Both units were registered when they were made, so a further explicit registration is already
// the second one.
TEST_F(FrameworkRun, RegisteringTwiceIsRefusedAndChangesNothing)
{
    test_case* c = passing_case("c");
    test_suite* s = make_suite("s", {});
    // Ids are noted before the attempts, to show that a refused registration does not renumber the
    // unit.
    test_unit_id const case_id = c->p_id;
    test_unit_id const suite_id = s->p_id;

    struct {
        std::function<void()> action;
        char const* error;
    } const cases[] = {
        {[&] { framework::register_test_unit(c); }, "Test case already registered"},
        {[&] { framework::register_test_unit(s); }, "Test suite already registered"},
    };
    for(auto const& r : cases) {
        try {
            r.action();
            ADD_FAILURE() << "no exception";
        } catch(std::logic_error const& ex) {
            EXPECT_STREQ(ex.what(), r.error);
        }
    }
    EXPECT_EQ(c->p_id, case_id);
    EXPECT_EQ(s->p_id, suite_id);
    EXPECT_EQ(&framework::get<test_case>(case_id), c);
    // The next units get the directly following ids, so the refused attempts used none up.
    EXPECT_EQ(passing_case("next")->p_id, case_id + 1);
    EXPECT_EQ(make_suite("next", {})->p_id, suite_id + 1);
}

TEST_F(FrameworkRun, NoticesOfARunInOrder)
{
    test_case* a = make_case("A", [] {
        ORVEX_CHECK(true);
        ORVEX_CHECK(1 + 1 == 3);
    });
    // A warning that holds is announced as a passed assertion, which is why B shows two "assert 1"
    // lines: this one and the end-of-case check.
    test_case* b = make_case("B", [] { ORVEX_WARN(true); });
    test_suite* s = make_suite("S", {b});
    test_suite* m = make_suite("M", {a, s});

    framework::run(m);

    // The results collector, registered first, makes its end-of-case check
    // (a passed assertion) before the recorder hears of each case's finish.
    EXPECT_EQ(g_events, (events{"test_start 2", "start M", "start A", "assert 1", "assert 0", "assert 1", "finish A",
                                "start S", "start B", "assert 1", "assert 1", "finish B", "finish S 0", "finish M 0",
                                "test_finish"}));
    // One failed check is enough to fail A, although A ran to its end and the run went on to B.
    EXPECT_FALSE(results_collector.results(a->p_id).passed());
    EXPECT_TRUE(results_collector.results(b->p_id).passed());

    // The run is over: running a subtree brackets again.
    g_events.clear();
    // The true asks to continue a run. As none is in progress, test_start and test_finish are sent
    // all the same; had the first run left the framework marked as running, they would be missing
    // here.
    framework::run(b->p_id, true);
    EXPECT_EQ(g_events, (events{"test_start 1", "start B", "assert 1", "assert 1", "finish B", "test_finish"}));
}

TEST_F(FrameworkRun, ObserversHearEveryNoticeInRegistrationOrder)
{
    recorder second("2:");
    framework::register_observer(second);
    framework::register_observer(m_recorder); // no check for duplicates

    test_case* a = passing_case("A");
    framework::run(a);
    // m_recorder stands in the list twice with second between its two places, so each notice gives
    // an untagged, a tagged and another untagged line.
    EXPECT_EQ(g_events, (events{"test_start 1", "2:test_start 1", "test_start 1", "start A", "2:start A", "start A",
                                "assert 1", "2:assert 1", "assert 1", "finish A", "2:finish A", "finish A",
                                "test_finish", "2:test_finish", "test_finish"}));

    // The direct fan-outs, without the collector (it needs a running case).
    g_events.clear();
    framework::reset_observers();
    framework::register_observer(m_recorder);
    framework::register_observer(second);
    framework::assertion_result(false);
    orvex::execution_exception const ex(orvex::execution_exception::user_error, "x");
    framework::exception_caught(ex);
    framework::reset_observers();
    framework::register_observer(second);
    framework::assertion_result(true);
    framework::reset_observers();
    framework::assertion_result(true);
    framework::exception_caught(ex);
    // The first two calls reach both observers, the third only second, which gives "2:assert 1".
    // The last two calls find no observer and leave no line.
    EXPECT_EQ(g_events, (events{"assert 0", "2:assert 0", "exception 200", "2:exception 200", "2:assert 1"}));
}

TEST_F(FrameworkRun, TestStartCountsEveryCaseOfTheSubtree)
{
    test_case* failing = make_case("failing", [] { ORVEX_CHECK(false); });
    test_case* dependent = passing_case("dependent");
    dependent->depends_on(failing);
    test_suite* skipped = make_suite("skipped", {passing_case("x"), passing_case("y")});
    skipped->depends_on(failing);
    // The expected 4 is failing, dependent, x and y: the count is made before any dependency is
    // looked at, so cases that will be skipped are in it. The empty suite adds nothing.
    test_suite* m = make_suite("M", {failing, dependent, skipped, make_suite("empty", {})});

    framework::run(m->p_id);
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.front(), "test_start 4");
}

TEST_F(FrameworkRun, DependencySkips)
{
    test_case* fails = make_case("fails", [] { ORVEX_CHECK(false); });
    test_case* passes = passing_case("passes");
    test_case* after_fail = passing_case("after_fail");
    after_fail->depends_on(fails);
    test_case* after_pass = passing_case("after_pass");
    after_pass->depends_on(passes);
    // A dependency that has not run yet reads as skipped.
    test_case* early = passing_case("early");
    test_case* late = passing_case("late");
    // A dependency does not change the order: early comes before late in the suite, so it is
    // skipped and late still runs afterwards.
    early->depends_on(late);
    test_case* after_skip = passing_case("after_skip");
    // Being skipped is not passing, so the skip carries on along the chain from early to
    // after_skip.
    after_skip->depends_on(early);
    // A skipped suite is announced once, by its own name; neither the cases nor the suite inside
    // it get a notice.
    test_suite* skipped = make_suite("skipped_suite", {passing_case("inner"), make_suite("deeper", {passing_case("x")})});
    skipped->depends_on(fails);
    test_suite* runs = make_suite("running_suite", {passing_case("inner2")});
    runs->depends_on(passes);

    // The order of this list matters: each dependency but late stands before the units that need
    // its result.
    test_suite* m = make_suite("M", {fails, passes, after_fail, after_pass, early, late, after_skip, skipped, runs});
    framework::run(m);

    // The 10 is seven cases directly in M, two inside skipped_suite and one in running_suite.
    EXPECT_EQ(g_events,
              (events{"test_start 10",
                      "start M",
                      "start fails", "assert 0", "assert 1", "finish fails",
                      "start passes", "assert 1", "finish passes",
                      "skipped after_fail",
                      "start after_pass", "assert 1", "finish after_pass",
                      "skipped early",
                      "start late", "assert 1", "finish late",
                      "skipped after_skip",
                      "skipped skipped_suite",
                      "start running_suite", "start inner2", "assert 1", "finish inner2", "finish running_suite 0",
                      "finish M 0",
                      "test_finish"}));
}

TEST_F(FrameworkRun, NestedRuns)
{
    struct {
        bool continue_test;
        events expected;
    } const cases[] = {
        {true,
         {"test_start 2", "start outer", "start before", "assert 1", "finish before", "start runner", "start inner",
          "start I", "assert 1", "finish I", "finish inner 0", "assert 1", "finish runner", "finish outer 0",
          "test_finish"}},
        // A nested run that does not continue brackets itself.
        {false,
         {"test_start 2", "start outer", "start before", "assert 1", "finish before", "start runner", "test_start 1",
          "start inner", "start I", "assert 1", "finish I", "finish inner 0", "test_finish", "assert 1",
          "finish runner", "finish outer 0", "test_finish"}},
    };
    for(auto const& c : cases) {
        SCOPED_TRACE(c.continue_test);
        g_events.clear();
        test_suite* inner = make_suite("inner", {passing_case("I")});
        std::string current_after;
        bool const continue_test = c.continue_test;
        // The suite and the flag are copied into the body; current_after is captured by reference
        // because the body writes the result there.
        test_case* runner = make_case("runner", [=, &current_after] {
            framework::run(inner, continue_test);
            // The running case is the runner again after the nested run.
            current_after = framework::current_test_case().p_name;
        });
        test_suite* outer = make_suite("outer", {passing_case("before"), runner});
        framework::run(outer->p_id, true);
        EXPECT_EQ(g_events, c.expected);
        EXPECT_EQ(current_after, "runner");
        // The outer run has to clear the running case as well, or later checks would be booked on
        // a finished one.
        EXPECT_THROW(framework::current_test_case(), std::logic_error);
    }
}

TEST_F(FrameworkRun, CurrentTestCaseWhileABodyRuns)
{
    std::vector<test_unit_id> seen;
    test_case* a = make_case("a", [&] { seen.push_back(framework::current_test_case().p_id); });
    test_case* b = make_case("b", [&] { seen.push_back(framework::current_test_case().p_id); });
    framework::run(make_suite("s", {a, b}));
    EXPECT_EQ(seen, (std::vector<test_unit_id>{a->p_id, b->p_id}));
}

TEST_F(FrameworkRun, CriticalErrorSkipsTheRestButClosesEverySuite)
{
    // catch_system_errors is on by default once the parameters are read.
    ASSERT_TRUE(runtime_config::catch_sys_errors());
    // raise sends a real signal. If it were not caught, its default action would end the whole
    // test process, which is why the setting is asserted first.
    test_case* crash = make_case("crash", [] { std::raise(SIGSEGV); });
    test_suite* m = make_suite(
        "M", {passing_case("a"),
              make_suite("S", {passing_case("b"), make_suite("T", {crash, passing_case("never1")}), passing_case("never2")}),
              passing_case("never3"), make_suite("U", {passing_case("never4")})});
    framework::run(m);

    // After the crash the open suites T, S and M still get their finish, while U, not yet started,
    // is skipped as a whole without a word on never4. The crashed case itself still gets its
    // end-of-case check and its finish, so starts and finishes stay paired.
    EXPECT_EQ(g_events,
              (events{"test_start 7", "start M", "start a", "assert 1", "finish a", "start S", "start b", "assert 1",
                      "finish b", "start T", "start crash", "exception 225", "aborted crash", "test_aborted", "assert 1",
                      "finish crash", "skipped never1", "finish T 0", "skipped never2", "finish S 0",
                      "skipped never3", "skipped U", "finish M 0", "test_finish"}));
    EXPECT_TRUE(results_collector.results(crash->p_id).p_aborted);
    EXPECT_THROW(framework::current_test_case(), std::logic_error);
}

TEST_F(FrameworkRun, NonCriticalFailuresLetTheRunContinue)
{
    // An ordinary exception aborts the case but not the run: "aborted throws" appears without a
    // "test_aborted", and the next case starts.
    test_case* throws = make_case("throws", [] { throw std::runtime_error("boom"); });
    // A failed REQUIRE leaves the body with "assert 0" and "aborted", but without an exception
    // notice.
    test_case* fatal_check = make_case("fatal_check", [] {
        ORVEX_REQUIRE(false);
        ORVEX_CHECK(true); // not reached
    });
    test_case* next = passing_case("next");
    framework::run(make_suite("M", {throws, fatal_check, next}));

    EXPECT_EQ(g_events, (events{"test_start 3", "start M", "start throws", "exception 205", "aborted throws", "assert 1",
                                "finish throws", "start fatal_check", "assert 0", "aborted fatal_check", "assert 1",
                                "finish fatal_check", "start next", "assert 1", "finish next", "finish M 0",
                                "test_finish"}));
}

TEST_F(FrameworkRun, ElapsedIsProcessorTimeInMicroseconds)
{
    // Spins through a fiftieth of a second of processor time, which is 20 ms or 20000
    // microseconds, the lower bound checked below.
    test_case* busy = make_case("busy", [] {
        std::clock_t const start = std::clock();
        while(std::clock() - start < CLOCKS_PER_SEC / 50) {
        }
    });
    test_case* sleeps = make_case("sleeps", [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
    framework::run(make_suite("M", {busy, sleeps}));
    ASSERT_EQ(m_recorder.m_case_elapsed.size(), 2u);
    EXPECT_GE(m_recorder.m_case_elapsed[0], 20000u);
    // Together the bounds also fix the unit: 20 ms would read about 20 in milliseconds and about
    // 20000000 in nanoseconds, and both fall outside.
    EXPECT_LT(m_recorder.m_case_elapsed[0], 2000000u);
    // Sleeping takes wall time, not processor time.
    EXPECT_LT(m_recorder.m_case_elapsed[1], 40000u);
}

// Replays the drawn order of one suite's members, written from the
// published algorithms: SplitMix64 seeded with the seed, a draw below n
// that rejects the numbers below 2^64 mod n, and Fisher-Yates from the top.
std::vector<std::string> shuffled(std::vector<std::string> names, unsigned seed)
{
    // Each call starts afresh from the seed, and the lambda below advances this one state, so the
    // draws of a call form a single sequence.
    std::uint64_t state = seed;
    auto next = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    // Stops at two, so a list with one name or none is returned as it is without a draw.
    for(std::size_t i = names.size(); i > 1; --i) {
        // Unsigned wrap-around yields 2^64 mod i. For i = 3 that is 1, so only x = 0 is drawn
        // again and the rest divide evenly by 3; for i = 8 it is 0 and nothing is rejected.
        std::uint64_t const threshold = (0 - static_cast<std::uint64_t>(i)) % i;
        std::uint64_t x = next();
        while(x < threshold)
            x = next();
        // x % i can be i - 1, which leaves the name in its place. The sequence of draws and swaps
        // must match the framework's, as another one would give a different order from the same
        // numbers.
        std::swap(names[i - 1], names[static_cast<std::size_t>(x % i)]);
    }
    return names;
}

std::vector<std::string> started_cases()
{
    std::vector<std::string> out;
    for(std::string const& e : g_events) {
        // The prefix has 8 characters and keeps suites such as "start M" out; substr(6) then drops
        // "start ", so "start c_3" becomes "c_3". Cases whose order is to be seen need a name
        // beginning with c_.
        if(e.compare(0, 8, "start c_") == 0)
            out.push_back(e.substr(6));
    }
    return out;
}

TEST_F(FrameworkRun, SeededRunsShuffleAfterCountingAndLogTheSeed)
{
    std::vector<std::string> const names{"c_0", "c_1", "c_2", "c_3", "c_4", "c_5", "c_6", "c_7"};
    std::vector<test_unit*> members;
    for(std::string const& n : names)
        members.push_back(passing_case(n.c_str()));
    test_suite* m = make_suite("M", members);
    // The fixture's log_all_errors leaves messages out, and the test needs to read the one with
    // the seed.
    unit_test_log.set_threshold_level(log_messages);

    // The last row is the largest 32-bit value, which a signed conversion on the way would spoil.
    struct {
        char const* parameter;
        unsigned seed;
        char const* message;
    } const cases[] = {
        {"7", 7, "Test cases order is shuffled using seed: 7\n"},
        {"123456", 123456, "Test cases order is shuffled using seed: 123456\n"},
        {"4294967295", 4294967295u, "Test cases order is shuffled using seed: 4294967295\n"},
    };
    for(auto const& c : cases) {
        SCOPED_TRACE(c.parameter);
        set_parameters({std::string("--random=") + c.parameter});
        std::vector<std::string> const expected = shuffled(names, c.seed);

        // The second walk must repeat the first: the seed starts over with each run, and the
        // shuffle begins from the stored order, not from the one drawn before.
        for(int walk = 0; walk < 2; ++walk) {
            g_events.clear();
            g_log_output.str("");
            // Whatever std::rand's state, which the run leaves alone.
            std::srand(static_cast<unsigned>(999 + walk));
            int const next_draw = std::rand();
            // Rewinds std::rand, so that the draw after the run equals next_draw if the run
            // neither drew from it nor seeded it.
            std::srand(static_cast<unsigned>(999 + walk));
            framework::run(m);
            EXPECT_EQ(std::rand(), next_draw);
            EXPECT_EQ(started_cases(), expected);
            EXPECT_EQ(g_log_output.str(), c.message);
            // The message is not an assertion.
            EXPECT_EQ(g_events[1], "start M");
        }
    }

    // Seed 1 stands for the time of the run.
    set_parameters({"--random=1"});
    g_events.clear();
    g_log_output.str("");
    // The clock may tick during the run, so the seed is held between two readings and not compared
    // with one.
    unsigned const before = static_cast<unsigned>(std::time(nullptr));
    framework::run(m);
    unsigned const after = static_cast<unsigned>(std::time(nullptr));
    std::string const text = g_log_output.str();
    std::string const prefix = "Test cases order is shuffled using seed: ";
    // An ASSERT, since the lines below cut the number out after this prefix and stoul throws when
    // it finds none.
    ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
    unsigned const seed = static_cast<unsigned>(std::stoul(text.substr(prefix.size())));
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
    // stoul stops quietly at the first character that is no digit; rebuilding the whole text shows
    // that nothing but the line break follows.
    EXPECT_EQ(text, prefix + std::to_string(seed) + "\n");
    // The logged seed must be the one that was used, so that the order can be drawn again from the
    // log.
    EXPECT_EQ(started_cases(), shuffled(names, seed));

    // Seed 0: stored order and no message.
    set_parameters({});
    g_events.clear();
    g_log_output.str("");
    framework::run(m);
    // After seven shuffled runs of the same suite the stored order is still intact: shuffling does
    // not rearrange the suite's members.
    EXPECT_EQ(started_cases(), names);
    EXPECT_EQ(g_log_output.str(), "");
}

TEST_F(FrameworkRun, NestedSeededRunDrawsItsOwnOrder)
{
    std::vector<std::string> const names{"c_a", "c_b", "c_c", "c_d", "c_e"};
    std::vector<test_unit*> members;
    for(std::string const& n : names)
        members.push_back(passing_case(n.c_str()));
    test_suite* inner = make_suite("inner", members);
    test_case* runner = make_case("runner", [=] {
        // Disturbs std::rand just before the nested run, whose order must not depend on it.
        std::srand(31337);
        framework::run(inner, true);
    });
    set_parameters({"--random=42"});
    framework::run(make_suite("outer", {runner}));

    // The expected order comes from a generator started with 42 for these five names, so the
    // nested run has to begin from the seed too.
    EXPECT_EQ(started_cases(), shuffled(names, 42));
    EXPECT_EQ(g_events.front(), "test_start 1");
}

// An observer's exception leaves the run at once, so the framework stays
// marked as running: the run happens in a child process, which keeps that
// state from the tests that follow in any order. The child prints what it
// saw; the pattern is the whole expected text.
TEST_F(FrameworkRun, ObserverExceptionLeavesTheRunAtOnce)
{
    // The child's g_events is lost to the parent, so it travels through stderr, which the macro
    // matches. after is registered behind m_recorder and hears "start M", but not "start refused",
    // as m_recorder throws first. No finish or test_finish follows either.
    EXPECT_EXIT(
        {
            recorder after("after:");
            framework::register_observer(after);
            m_recorder.on_unit_start = [](test_unit const& tu) {
                // Suite M passes through the hook unharmed; the exception comes with the first
                // case, when the run is already under way.
                if(tu.p_name == "refused")
                    throw std::logic_error("observer refused");
            };
            std::string seen;
            try {
                // The case "never" is counted in "test_start 2" but has no start line, as the
                // exception ends the walk before it.
                framework::run(make_suite("M", {passing_case("refused"), passing_case("never")}));
                seen = "no exception";
            } catch(std::logic_error const& ex) {
                seen = ex.what();
            }
            for(std::string const& e : g_events)
                seen += "|" + e;
            std::fprintf(stderr, "[%s]\n", seen.c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^\\[observer refused\\|test_start 2\\|after:test_start 2\\|start M\\|after:start M\\|start refused\\]\n$");
}

} // namespace
