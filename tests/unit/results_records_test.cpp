// The results collector's records, the reporter's choice of units and the
// characters of both report formats, on trees run here with the collector as
// the first observer.
#include <orvex/test/unit_test.hpp>

#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace orvex::unit_test;

namespace {

// ---------------------------------------------------------------------------
// Test case bodies

void empty_body()
{
}

// The record ends up with two passed assertions: the body's own, and the end-of-case check that
// the collector adds when the case finishes.
void pass_one()
{
    ORVEX_CHECK(true);
}

void pass_two()
{
    ORVEX_CHECK(true);
    ORVEX_CHECK(true);
}

// With no expected failures this body is recorded as 2 passed and 1 failed. One failure is not
// fewer than zero, so the end-of-case check holds and supplies the second pass.
void pass_one_fail_one()
{
    ORVEX_CHECK(true);
    ORVEX_CHECK(false);
}

void fail_one()
{
    ORVEX_CHECK(false);
}

// A failed ORVEX_CHECK does not end the body, so both failures are counted. Together with fail_one
// and fail_three this puts the failure count below, at and above an expected count of 2.
void fail_two()
{
    ORVEX_CHECK(false);
    ORVEX_CHECK(false);
}

void fail_three()
{
    ORVEX_CHECK(false);
    ORVEX_CHECK(false);
    ORVEX_CHECK(false);
}

// Ten passes plus the end-of-case check give 11, a number that reads differently in decimal (11)
// and hexadecimal (b). The stream formatting test depends on that.
void pass_ten()
{
    for(int i = 0; i < 10; ++i)
        ORVEX_CHECK(true);
}

// The exception marks the case as aborted but adds no failed assertion, which separates "did not
// finish" from "a check failed" in the records.
void throws()
{
    throw std::runtime_error("thrown");
}

// Produces both kinds of trouble at once, to show which of them decides the exit code.
void fail_then_throw()
{
    ORVEX_CHECK(false);
    throw std::runtime_error("thrown");
}

// A failed ORVEX_REQUIRE counts as one failed assertion and also aborts the case, unlike a failed
// ORVEX_CHECK.
void fatal_check()
{
    ORVEX_REQUIRE(false);
}

// The case belongs to no suite until it is added to one. Some tests leave it that way to get a
// unit that does not run.
test_case* make_case(char const* name, void (*body)())
{
    return make_test_case(callback0<ut_detail::unused>(body), name);
}

// Members are added in the order given. A suite takes over the expected failure counts its members
// have at the moment of adding, so set those counts before calling this.
test_suite* make_suite(char const* name, std::vector<test_unit*> const& members)
{
    test_suite* suite = new test_suite(name);
    for(test_unit* member : members)
        suite->add(member);
    return suite;
}

// The lookup inserts a record for a unit that has none, so asking about a unit that did not run is
// allowed and reads as skipped. A new run empties the store, so fetch the reference again after
// each framework::run.
test_results const& results_of(test_unit const* tu)
{
    return results_collector.results(tu->p_id);
}

// Every test here starts with the collector as the only observer, the log
// writing warnings and worse into a string, and the reporter in its default
// configuration writing into a string.
class Results : public ::testing::Test {
protected:
    // Observers, log and reporter are shared by the whole process, so leftovers are cleared before
    // the collector is registered. The warning threshold lets the message about too few failures
    // reach m_log.
    void SetUp() override
    {
        framework::reset_observers();
        framework::register_observer(results_collector);
        unit_test_log.set_stream(m_log);
        unit_test_log.set_threshold_level(log_warnings);
        results_reporter::set_stream(m_report);
        results_reporter::set_level(CONFIRMATION_REPORT);
        results_reporter::set_format(CLF);
    }

    // The log and the reporter outlive the fixture, so they must let go of m_log and m_report
    // before those are destroyed. Setting the plain format also replaces a recording_format whose
    // call list was local to the test body.
    void TearDown() override
    {
        framework::reset_observers();
        unit_test_log.set_stream(std::cout);
        unit_test_log.set_threshold_level(log_all_errors);
        results_reporter::set_stream(std::cerr);
        results_reporter::set_format(CLF);
        results_reporter::set_level(CONFIRMATION_REPORT);
    }

    // The report of one unit at the given level, alone.
    std::string report(report_level level, test_unit const* tu)
    {
        // Emptying the string first keeps earlier reports out of the result. This works only while
        // the reporter writes to m_report, so a test that switches streams has to switch back
        // before calling it.
        m_report.str("");
        results_reporter::make_report(level, tu->p_id);
        return m_report.str();
    }

    std::ostringstream m_log;
    std::ostringstream m_report;
};

// ---------------------------------------------------------------------------
// Records

TEST_F(Results, UnitThatNeverStartedReadsAsSkipped)
{
    // Neither added to a suite nor run, so the collector has heard nothing about it.
    test_case* idle = make_case("idle", &empty_body);

    test_results const& tr = results_of(idle);
    EXPECT_EQ(0u, tr.p_assertions_passed.get());
    EXPECT_EQ(0u, tr.p_assertions_failed.get());
    EXPECT_EQ(0u, tr.p_expected_failures.get());
    EXPECT_EQ(0u, tr.p_test_cases_passed.get());
    EXPECT_EQ(0u, tr.p_test_cases_failed.get());
    EXPECT_EQ(0u, tr.p_test_cases_skipped.get());
    EXPECT_FALSE(tr.p_aborted.get());
    // Skipped is the initial state of a record. It alone keeps passed() false and the exit code at
    // failure here, since no assertion failed and nothing was aborted.
    EXPECT_TRUE(tr.p_skipped.get());
    EXPECT_FALSE(tr.passed());
    EXPECT_EQ(orvex::exit_test_failure, tr.result_code());

    // The lookup inserted the record: the same one comes back.
    EXPECT_EQ(&tr, &results_of(idle));
}

// One row gives the setup of a single test case and the record it must leave. expected_failures is
// both an input, passed to add, and a value the record must repeat.
struct case_outcome {
    char const* name;
    void (*body)();
    counter_t expected_failures;
    counter_t assertions_passed; // the end-of-case check included when it holds
    counter_t assertions_failed;
    bool aborted;
    bool passed;
    // 0 when the case passed, 201 when there were more failures than expected, and 200 when the
    // abort is the sole reason for not passing. Excess failures win over an abort: fail_then_throw
    // gives 201, while fatal_within_expected, with 1 failure of 1 allowed, gives 200.
    int result_code;
    // Set for cases that ran to their end with too few failures. An aborted case gets no such
    // warning, as throws_expecting_one shows with 0 failures of 1 expected.
    bool warns; // "Test case has less failures then expected"
};

TEST_F(Results, TestCaseRecordsFollowThePassAndExitCodeRules)
{
    // In one_of_two, 1 failure is below the 2 expected, so the end-of-case check does not hold. It
    // then adds neither a pass nor a failure, leaving 0 and 1; a warning is logged and the case
    // still passes. In three_of_two the check holds, but 3 exceeds 2 and the case fails.
    case_outcome const outcomes[] = {
        {"empty", &empty_body, 0, 1, 0, false, true, 0, false},
        {"pass_one_fail_one", &pass_one_fail_one, 0, 2, 1, false, false, 201, false},
        {"throws", &throws, 0, 1, 0, true, false, 200, false},
        {"fail_then_throw", &fail_then_throw, 0, 1, 1, true, false, 201, false},
        {"fatal", &fatal_check, 0, 1, 1, true, false, 201, false},
        {"two_of_two", &fail_two, 2, 1, 2, false, true, 0, false},
        {"one_of_two", &fail_one, 2, 0, 1, false, true, 0, true},
        {"three_of_two", &fail_three, 2, 1, 3, false, false, 201, false},
        {"none_of_one", &empty_body, 1, 0, 0, false, true, 0, true},
        {"fatal_within_expected", &fatal_check, 1, 1, 1, true, false, 200, false},
        {"throws_expecting_one", &throws, 1, 1, 0, true, false, 200, false},
    };

    for(case_outcome const& o : outcomes) {
        SCOPED_TRACE(o.name);
        test_case* tc = make_case(o.name, o.body);
        test_suite* suite = new test_suite("holder");
        // The second argument is the number of failures the case is allowed.
        suite->add(tc, o.expected_failures);

        // Cleared for each row, so that a warning left by an earlier row cannot be taken for this
        // one's.
        m_log.str("");
        framework::run(suite);

        test_results const& tr = results_of(tc);
        EXPECT_EQ(o.assertions_passed, tr.p_assertions_passed.get());
        EXPECT_EQ(o.assertions_failed, tr.p_assertions_failed.get());
        EXPECT_EQ(o.expected_failures, tr.p_expected_failures.get());
        EXPECT_EQ(o.aborted, tr.p_aborted.get());
        EXPECT_FALSE(tr.p_skipped.get());
        EXPECT_EQ(o.passed, tr.passed());
        EXPECT_EQ(o.result_code, tr.result_code());
        // The test case counters belong to suites. A test case does not count itself in its own
        // record.
        EXPECT_EQ(0u, tr.p_test_cases_passed.get() + tr.p_test_cases_failed.get() + tr.p_test_cases_skipped.get());

        // The failed checks of the bodies may be logged too, so the warning is recognised by the
        // source file it names.
        std::string::size_type const warning = m_log.str().find("results_collector.cpp(");
        if(o.warns) {
            ASSERT_NE(std::string::npos, warning) << m_log.str();
            EXPECT_NE(std::string::npos,
                      m_log.str().find("): warning in \"" + std::string(o.name)
                                       + "\": Test case has less failures then expected\n"))
                << m_log.str();
        } else {
            EXPECT_EQ(std::string::npos, warning) << m_log.str();
        }

        // The suite counts the case once, as passed or failed.
        test_results const& sr = results_of(suite);
        // Passing with a warning is still passing: one_of_two and none_of_one are counted here as
        // passed.
        EXPECT_EQ(o.passed ? 1u : 0u, sr.p_test_cases_passed.get());
        EXPECT_EQ(o.passed ? 0u : 1u, sr.p_test_cases_failed.get());
    }
}

// The members' sums reach the outer suite through the inner suite's record. Counting c2 and c3
// once more on top of it would give outer 8 passed assertions instead of 5.
TEST_F(Results, SuiteAddsMemberSuitesWithoutWalkingThemAgain)
{
    test_case* c1 = make_case("c1", &pass_one);
    test_case* c2 = make_case("c2", &pass_one_fail_one);
    test_case* c3 = make_case("c3", &empty_body);
    test_case* c4 = make_case("c4", &pass_one);
    // The dependency crosses suites: c2 sits in inner and c4 next to inner. Since c2 has run and
    // failed by the time c4 is due, c4 is skipped.
    c4->depends_on(c2);
    test_suite* inner = make_suite("inner", {c2, c3});
    test_suite* outer = make_suite("outer", {c1, inner, c4});

    framework::run(outer);

    test_results const& ir = results_of(inner);
    EXPECT_EQ(3u, ir.p_assertions_passed.get()); // 2 + 1
    EXPECT_EQ(1u, ir.p_assertions_failed.get());
    EXPECT_EQ(1u, ir.p_test_cases_passed.get());
    EXPECT_EQ(1u, ir.p_test_cases_failed.get());
    EXPECT_EQ(0u, ir.p_test_cases_skipped.get());
    // One failed assertion with none expected is enough to fail the suite, although c3 passed.
    EXPECT_EQ(orvex::exit_test_failure, ir.result_code());

    // c1 gives 2 passed; inner its sums; c4 never ran and counts as skipped.
    test_results const& orr = results_of(outer);
    EXPECT_EQ(5u, orr.p_assertions_passed.get());
    EXPECT_EQ(1u, orr.p_assertions_failed.get());
    EXPECT_EQ(2u, orr.p_test_cases_passed.get());
    EXPECT_EQ(1u, orr.p_test_cases_failed.get());
    EXPECT_EQ(1u, orr.p_test_cases_skipped.get());
    // A failed or skipped member does not make the suite itself aborted or skipped.
    EXPECT_FALSE(orr.p_aborted.get());
    EXPECT_FALSE(orr.p_skipped.get());
    EXPECT_TRUE(results_of(c4).p_skipped.get());
}

TEST_F(Results, SuiteKeepsItsOwnExpectedFailureCount)
{
    // The member may fail twice; the suite itself is then told to expect one.
    test_case* member = make_case("member", &fail_two);
    test_suite* strict = new test_suite("strict");
    strict->add(member, 2);
    // Must come after add, which brings in the member's 2, and before root is built, which copies
    // the value. The set replaces the 2, so strict expects 1 and not 3.
    strict->p_expected_failures.set(1);

    // A suite expecting more failures than happen gets no warning.
    test_case* other = make_case("other", &fail_two);
    test_suite* lenient = new test_suite("lenient");
    lenient->add(other, 2);
    lenient->p_expected_failures.set(5);

    test_suite* root = make_suite("root", {strict, lenient});
    m_log.str("");
    framework::run(root);

    test_results const& sr = results_of(strict);
    // The same two failures are judged twice: the member passes with 2 of 2 allowed, while strict
    // fails because 2 exceeds its own 1.
    EXPECT_TRUE(results_of(member).passed());
    EXPECT_EQ(1u, sr.p_expected_failures.get());
    EXPECT_EQ(2u, sr.p_assertions_failed.get());
    EXPECT_EQ(1u, sr.p_test_cases_passed.get());
    EXPECT_FALSE(sr.passed());
    EXPECT_EQ(orvex::exit_test_failure, sr.result_code());

    test_results const& lr = results_of(lenient);
    EXPECT_EQ(5u, lr.p_expected_failures.get());
    // 2 failures are within the 5 expected, and having fewer than expected does not count against
    // a suite.
    EXPECT_TRUE(lr.passed());

    // root took its members' declared counts, 1 + 5, when they were added.
    EXPECT_EQ(6u, results_of(root).p_expected_failures.get());
    // This covers root as well, which sees 4 failures against 6 expected.
    EXPECT_EQ(std::string::npos, m_log.str().find("less failures")) << m_log.str();
}

TEST_F(Results, SkippedSuiteCountsEveryTestCaseBelowIt)
{
    test_case* gate = make_case("gate", &fail_one);
    test_suite* deeper = make_suite("deeper", {make_case("b", &pass_one), make_case("c", &pass_one)});
    test_suite* skipped = make_suite("skipped", {make_case("a", &pass_one), deeper});
    // The gate fails, so nothing under this suite runs, and its counts come from walking the tree
    // instead of from finished members.
    skipped->depends_on(gate);
    test_case* ok = make_case("ok", &empty_body);
    test_suite* root = make_suite("root", {gate, skipped, ok});

    framework::run(root);

    test_results const& kr = results_of(skipped);
    EXPECT_TRUE(kr.p_skipped.get());
    // a, b and c: the two cases inside deeper are counted along with the direct member.
    EXPECT_EQ(3u, kr.p_test_cases_skipped.get());
    EXPECT_EQ(0u, kr.p_assertions_passed.get() + kr.p_assertions_failed.get());
    EXPECT_EQ(0u, kr.p_test_cases_passed.get() + kr.p_test_cases_failed.get());
    EXPECT_EQ(orvex::exit_test_failure, kr.result_code());
    // The nested suite was not started either, so its own record reads as skipped too.
    EXPECT_TRUE(results_of(deeper).p_skipped.get());

    test_results const& rr = results_of(root);
    EXPECT_EQ(1u, rr.p_test_cases_passed.get());
    EXPECT_EQ(1u, rr.p_test_cases_failed.get());
    EXPECT_EQ(3u, rr.p_test_cases_skipped.get());

    // Skipped members alone do not make a suite fail.
    test_case* never = make_case("never", &empty_body);
    test_suite* waits = make_suite("waits", {make_case("w", &pass_one)});
    // never is in no suite and so does not run. A dependency that has not run blocks its
    // dependents just as a failed one does.
    waits->depends_on(never);
    test_suite* parent = make_suite("parent", {waits, make_case("fine", &pass_one)});
    // This second run empties the store, so kr and rr above belong to the first run and are not
    // read again.
    framework::run(parent);

    EXPECT_TRUE(results_of(waits).p_skipped.get());
    EXPECT_EQ(1u, results_of(parent).p_test_cases_skipped.get());
    EXPECT_TRUE(results_of(parent).passed());
    EXPECT_EQ(orvex::exit_success, results_of(parent).result_code());
}

TEST_F(Results, NewRunStartsFromAnEmptyStore)
{
    test_case* first = make_case("first", &pass_one);
    framework::run(make_suite("one", {first}));
    // Shows that a passed record existed before the second run. Without it, the skipped reading
    // below could not tell a cleared record from one that was never made.
    ASSERT_TRUE(results_of(first).passed());

    framework::run(make_suite("two", {make_case("second", &pass_one)}));

    EXPECT_TRUE(results_of(first).p_skipped.get());
    EXPECT_EQ(0u, results_of(first).p_assertions_passed.get());
}

// Watches what an observer registered after the collector sees.
struct watcher : test_observer {
    void test_start(counter_t) override {}
    void test_finish() override {}
    void test_aborted() override {}
    void test_unit_start(test_unit const&) override {}
    void test_unit_finish(test_unit const& tu, unsigned long) override
    {
        // Suites are filtered out, because the enclosing suite's finish would add an event of its
        // own. Reading the collector here shows what it has already stored by the time a later
        // observer hears of the finish.
        if(tu.p_type == tut_case)
            events.push_back("finish with " + std::to_string(results_collector.results(tu.p_id).p_assertions_passed.get()));
    }
    void test_unit_skipped(test_unit const&) override {}
    void test_unit_aborted(test_unit const&) override {}
    void assertion_result(bool passed) override
    {
        // Asking for the current test case also works for the end-of-case check, which means the
        // case is still the current one when that check is reported.
        events.push_back(std::string(passed ? "passed in " : "failed in ") + framework::current_test_case().p_name.get());
    }
    void exception_caught(orvex::execution_exception const&) override {}

    std::vector<std::string> events;
};

TEST_F(Results, EndOfCaseCheckReachesLaterObserversBeforeTheFinish)
{
    watcher w;
    // The fixture has already registered the collector, so w comes after it in the order of
    // notices.
    framework::register_observer(w);

    framework::run(make_suite("watched", {make_case("body", &pass_one_fail_one)}));
    // w is a local object, so it has to be unregistered before it goes out of scope. The reset in
    // TearDown would come too late.
    framework::reset_observers();

    // The third event is the end-of-case check. The final 2 is the body's single pass plus that
    // check, so the count was complete before the finish was passed on.
    std::vector<std::string> const expected = {"passed in body", "failed in body", "passed in body", "finish with 2"};
    EXPECT_EQ(expected, w.events);
}

// ---------------------------------------------------------------------------
// Reporter

// Writes every call it receives as one word.
struct recording_format : results_reporter::format {
    // Only a reference is kept, so the vector must outlive every report made through this format.
    explicit recording_format(std::vector<std::string>& calls) : m_calls(calls) {}

    void results_report_start(std::ostream&) override { m_calls.push_back("begin"); }
    void results_report_finish(std::ostream&) override { m_calls.push_back("end"); }
    // A plus opens a unit, a minus closes it and an equals sign is a confirmation, so nesting can
    // be read from the order of the words. The stream is ignored and nothing is written to it.
    void test_unit_report_start(test_unit const& tu, std::ostream&) override { m_calls.push_back("+" + tu.p_name.get()); }
    void test_unit_report_finish(test_unit const& tu, std::ostream&) override { m_calls.push_back("-" + tu.p_name.get()); }
    void do_confirmation_report(test_unit const& tu, std::ostream&) override { m_calls.push_back("=" + tu.p_name.get()); }

    std::vector<std::string>& m_calls;
};

typedef std::vector<std::string> calls_t;

TEST_F(Results, ReportLevelsChooseTheUnits)
{
    test_case* c1 = make_case("c1", &fail_one);
    test_case* c2 = make_case("c2", &pass_one);
    test_case* c3 = make_case("c3", &pass_one);
    test_suite* sub = make_suite("sub", {c2});
    test_suite* skipped = make_suite("skipped", {c3});
    // c1 fails, so this suite is skipped and its member c3 should not turn up in a detailed
    // report.
    skipped->depends_on(c1);
    test_suite* root = make_suite("root", {c1, sub, skipped});
    framework::run(root);

    calls_t calls;
    results_reporter::set_format(new recording_format(calls));

    // A detailed report places the members between the start and finish of their suite, but does
    // not go into a skipped one. For a single test case, detailed and short give the same calls.
    // NO_REPORT does not even produce the begin and end calls.
    struct {
        report_level level;
        test_unit const* unit;
        calls_t expected;
    } const cases[] = {
        {CONFIRMATION_REPORT, root, {"begin", "=root", "end"}},
        {SHORT_REPORT, root, {"begin", "+root", "-root", "end"}},
        {DETAILED_REPORT, root,
         {"begin", "+root", "+c1", "-c1", "+sub", "+c2", "-c2", "-sub", "+skipped", "-skipped", "-root", "end"}},
        {NO_REPORT, root, {}},
        {CONFIRMATION_REPORT, c2, {"begin", "=c2", "end"}},
        {SHORT_REPORT, c2, {"begin", "+c2", "-c2", "end"}},
        {DETAILED_REPORT, c2, {"begin", "+c2", "-c2", "end"}},
        {DETAILED_REPORT, skipped, {"begin", "+skipped", "-skipped", "end"}},
    };
    for(auto const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " of " << c.unit->p_name.get());
        // All rows record into the same vector, because the format holds a reference to it.
        calls.clear();
        results_reporter::make_report(c.level, c.unit->p_id);
        EXPECT_EQ(c.expected, calls);
    }
}

TEST_F(Results, ConfiguredLevelAndItsSetter)
{
    test_suite* root = make_suite("root", {make_case("only", &pass_one)});
    framework::run(root);

    calls_t calls;
    results_reporter::set_format(new recording_format(calls));
    calls_t const short_calls = {"begin", "+root", "-root", "end"};

    results_reporter::set_level(SHORT_REPORT);
    // INV_REPORT_LEVEL asks for the configured level instead of naming one.
    results_reporter::make_report(INV_REPORT_LEVEL, root->p_id);
    EXPECT_EQ(short_calls, calls);

    // An explicit level serves one report only.
    calls.clear();
    results_reporter::make_report(DETAILED_REPORT, root->p_id);
    results_reporter::make_report(INV_REPORT_LEVEL, root->p_id);
    calls_t const detailed_then_short = {"begin", "+root", "+only", "-only", "-root", "end",
                                         "begin", "+root", "-root",  "end"};
    EXPECT_EQ(detailed_then_short, calls);

    calls.clear();
    // As an argument to the setter the same value changes nothing, so the short level set earlier
    // stays in force.
    results_reporter::set_level(INV_REPORT_LEVEL);
    results_reporter::make_report(INV_REPORT_LEVEL, root->p_id);
    EXPECT_EQ(short_calls, calls);

    calls.clear();
    results_reporter::set_level(NO_REPORT);
    results_reporter::make_report(INV_REPORT_LEVEL, root->p_id);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Results, InvalidFormatsAreIgnored)
{
    test_suite* root = make_suite("root", {make_case("only", &pass_one)});
    framework::run(root);

    calls_t calls;
    results_reporter::set_format(new recording_format(calls));
    // A null format leaves the current one in place, so the reporter keeps a format to call.
    results_reporter::set_format(static_cast<results_reporter::format*>(nullptr));
    // Reading through volatile keeps the compiler from working with a known constant, so the
    // unknown format value arrives at run time as an ordinary argument.
    int volatile no_such_format = 2;
    results_reporter::set_format(static_cast<output_format>(no_such_format));
    results_reporter::make_report(CONFIRMATION_REPORT, root->p_id);
    // The recording format is still the one called, so neither attempt replaced it.
    EXPECT_EQ(calls_t({"begin", "=root", "end"}), calls);

    // XML has no separate wording for a confirmation: the unit's element is written with all its
    // counters, but without its members.
    results_reporter::set_format(XML);
    EXPECT_EQ("<TestResult><TestSuite name=\"root\" result=\"passed\" assertions_passed=\"2\" assertions_failed=\"0\" "
              "expected_failures=\"0\" test_cases_passed=\"1\" test_cases_failed=\"0\" test_cases_skipped=\"0\">"
              "</TestSuite></TestResult>",
              report(CONFIRMATION_REPORT, root));
}

TEST_F(Results, ReportUndoesFormattingAppliedAfterTheStreamWasSet)
{
    test_case* ten = make_case("ten", &pass_ten);
    framework::run(make_suite("root", {ten}));

    std::ostringstream out;
    results_reporter::set_stream(out);
    // Applied after set_stream, so all of it should be undone. Left in place, hex and showbase
    // would turn 11 into 0xb, and the width would pad the first item written.
    out << std::hex << std::showbase << std::setw(20);
    results_reporter::make_report(SHORT_REPORT, ten->p_id);
    EXPECT_EQ("\nTest case \"ten\" passed with:\n  11 assertions out of 11 passed\n\n", out.str());
    // The caller's hex setting is not put back after the report; the stream keeps the state it had
    // at set_stream.
    EXPECT_FALSE(out.flags() & std::ios_base::hex);

    out.str("");
    // Hex is applied again because the previous report removed it, and the XML format needs its
    // own proof.
    out << std::hex;
    results_reporter::set_format(XML);
    results_reporter::make_report(SHORT_REPORT, ten->p_id);
    EXPECT_EQ("<TestResult><TestCase name=\"ten\" result=\"passed\" assertions_passed=\"11\" assertions_failed=\"0\" "
              "expected_failures=\"0\"></TestCase></TestResult>",
              out.str());

    // The state restored is the one the stream had when it was set.
    std::ostringstream hex_out;
    // Here hex comes before set_stream and so is part of the remembered state. The later dec is
    // undone, and 11 prints as b.
    hex_out << std::hex;
    results_reporter::set_stream(hex_out);
    hex_out << std::dec;
    results_reporter::set_format(CLF);
    results_reporter::make_report(SHORT_REPORT, ten->p_id);
    EXPECT_EQ("\nTest case \"ten\" passed with:\n  b assertions out of b passed\n\n", hex_out.str());
    // hex_out ends with this test body, so the reporter is moved off it first.
    results_reporter::set_stream(m_report);
}

// Takes a fixed number of characters, then fails.
struct failing_buffer : std::streambuf {
    // No buffer area is set up, so each character goes through overflow and the limit is exact to
    // the character.
    explicit failing_buffer(std::size_t limit) : m_limit(limit) {}

    int_type overflow(int_type c) override
    {
        // Returning eof makes the stream set badbit. A call with eof carries no character to store
        // and is answered in the same way.
        if(m_text.size() >= m_limit || traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::eof();
        m_text += traits_type::to_char_type(c);
        return c;
    }

    std::size_t m_limit;
    std::string m_text;
};

TEST_F(Results, ReportCutShortByTheStreamLeavesTheNextOneIntact)
{
    test_suite* root = make_suite("root", {make_case("only", &pass_one)});
    framework::run(root);

    std::string const root_block
        = "\nTest suite \"root\" passed with:\n  2 assertions out of 2 passed\n  1 test case out of 1 passed\n\n";

    // The stream gives out inside the member's block.
    failing_buffer buffer(root_block.size() + 1);
    std::ostream failing(&buffer);
    // Without this the stream would just go bad and the report would run on silently. With it the
    // write throws, and make_report is left while root is still open.
    failing.exceptions(std::ios_base::badbit);
    results_reporter::set_stream(failing);
    EXPECT_THROW(results_reporter::make_report(DETAILED_REPORT, root->p_id), std::ios_base::failure);
    // The single trailing space shows that the failure came in the middle of the member's
    // indentation.
    EXPECT_EQ(root_block + " ", buffer.m_text);

    results_reporter::set_stream(m_report);
    // The same plain format was left inside root by the exception, yet this report starts again
    // with no indentation for root and two spaces for its member.
    EXPECT_EQ(root_block + "  Test case \"only\" passed with:\n    2 assertions out of 2 passed\n\n",
              report(DETAILED_REPORT, root));
}

// ---------------------------------------------------------------------------
// The two worked examples, each report alone

TEST_F(Results, WorkedExampleOfThePlainReport)
{
    // all: t1 (3, 0), t2 (2, 1), and s with three test cases, skipped because t2 failed.
    test_case* t2 = make_case("t2", &pass_one_fail_one);
    test_suite* s = make_suite("s", {make_case("s1", &pass_one), make_case("s2", &pass_one), make_case("s3", &pass_one)});
    s->depends_on(t2);
    test_suite* all = make_suite("all", {make_case("t1", &pass_two), t2, s});
    framework::run(all);

    // The totals are sums over all outcomes: 5 + 1 = 6 assertions and 1 + 1 + 3 = 5 test cases.
    // Lines whose count is zero are left out, a count of 1 takes the singular, and the skipped
    // suite gets one line without counts or a closing blank line.
    EXPECT_EQ("\n"
              "Test suite \"all\" failed with:\n"
              "  5 assertions out of 6 passed\n"
              "  1 assertion out of 6 failed\n"
              "  1 test case out of 5 passed\n"
              "  1 test case out of 5 failed\n"
              "  3 test cases out of 5 skipped\n"
              "\n"
              "  Test case \"t1\" passed with:\n"
              "    3 assertions out of 3 passed\n"
              "\n"
              "  Test case \"t2\" failed with:\n"
              "    2 assertions out of 3 passed\n"
              "    1 assertion out of 3 failed\n"
              "\n"
              "  Test suite \"s\" skipped\n",
              report(DETAILED_REPORT, all));
    // No failures were expected, so the part in parentheses about expected failures is absent.
    EXPECT_EQ("\n*** 1 failure detected in test suite \"all\"\n", report(CONFIRMATION_REPORT, all));
}

TEST_F(Results, WorkedExampleOfTheXmlReport)
{
    // all: t1 (3 passed), and s with two test cases, skipped because it
    // waits for a test case that never runs.
    test_suite* s = make_suite("s", {make_case("s1", &pass_one), make_case("s2", &pass_one)});
    // The dependency is made in place and added to no suite, so it cannot run and s has to be
    // skipped.
    s->depends_on(make_case("never", &pass_one));
    test_suite* all = make_suite("all", {make_case("t1", &pass_two), s});
    framework::run(all);

    results_reporter::set_format(XML);
    // Unlike the plain format, XML writes zero counters and gives a skipped suite its full set of
    // attributes, though not its members. The test_cases attributes appear on suites alone.
    // Despite the two skipped cases, all still reads as passed.
    EXPECT_EQ("<TestResult><TestSuite name=\"all\" result=\"passed\" assertions_passed=\"3\" assertions_failed=\"0\" "
              "expected_failures=\"0\" test_cases_passed=\"1\" test_cases_failed=\"0\" test_cases_skipped=\"2\">"
              "<TestCase name=\"t1\" result=\"passed\" assertions_passed=\"3\" assertions_failed=\"0\" "
              "expected_failures=\"0\"></TestCase><TestSuite name=\"s\" result=\"skipped\" assertions_passed=\"0\" "
              "assertions_failed=\"0\" expected_failures=\"0\" test_cases_passed=\"0\" test_cases_failed=\"0\" "
              "test_cases_skipped=\"2\"></TestSuite></TestSuite></TestResult>",
              report(DETAILED_REPORT, all));
}

// ---------------------------------------------------------------------------
// Plain format

TEST_F(Results, PlainHeaderWithoutCountsHasNoColon)
{
    test_suite* empty = new test_suite("empty");
    // The suite has to be run, even with nothing in it, because a suite that was not started would
    // be reported as skipped.
    framework::run(make_suite("root", {empty}));

    EXPECT_EQ("\nTest suite \"empty\" passed\n\n", report(SHORT_REPORT, empty));
    EXPECT_EQ("\n*** No errors detected\n", report(CONFIRMATION_REPORT, empty));
}

// Failures decide the wording first. A unit that did not pass but has no failed assertion gets the
// text pointing to standard output, and skipped units have a text of their own.
TEST_F(Results, PlainConfirmations)
{
    test_case* gate = make_case("gate", &fail_one);
    test_case* skipped_case = make_case("skipped_case", &pass_one);
    skipped_case->depends_on(gate);
    test_suite* skipped_suite = make_suite("skipped_suite", {make_case("inside", &pass_one)});
    skipped_suite->depends_on(gate);
    test_case* thrown = make_case("thrown", &throws);
    test_case* fatal = make_case("fatal", &fatal_check);
    test_case* three = make_case("three", &fail_three);
    test_suite* aborted_only = make_suite("aborted_only", {make_case("throws", &throws)});

    test_suite* root = new test_suite("root");
    root->add(gate);
    root->add(skipped_case);
    root->add(skipped_suite);
    root->add(thrown);
    // One failure is allowed and one happens, so this case fails through its abort alone. The
    // confirmation still names the failure and the expected count.
    root->add(fatal, 1);
    root->add(three, 2);
    root->add(aborted_only);
    framework::run(root);

    // For root the failures are 1 from gate, 1 from fatal and 3 from three, making 5; the
    // exceptions add none. The expected 3 are the 1 and 2 given to add.
    struct {
        test_unit const* unit;
        char const* expected;
    } const cases[] = {
        {gate, "\n*** 1 failure detected in test case \"gate\"\n"},
        {skipped_case, "\n*** Test case skipped \n"},
        {skipped_suite, "\n*** Test suite skipped \n"},
        {thrown, "\n*** errors detected in test case \"thrown\"; see standard output for details\n"},
        {fatal, "\n*** 1 failure detected (1 failure expected) in test case \"fatal\"\n"},
        {three, "\n*** 3 failures detected (2 failures expected) in test case \"three\"\n"},
        {aborted_only, "\n*** errors detected in test suite \"aborted_only\"; see standard output for details\n"},
        {root, "\n*** 5 failures detected (3 failures expected) in test suite \"root\"\n"},
    };
    for(auto const& c : cases) {
        SCOPED_TRACE(c.unit->p_name.get());
        EXPECT_EQ(c.expected, report(CONFIRMATION_REPORT, c.unit));
    }

    // The short report puts the abort in the header. The passed assertion is the end-of-case
    // check, which holds for an aborted case.
    EXPECT_EQ("\nTest case \"fatal\" aborted with:\n  1 assertion out of 2 passed\n  1 assertion out of 2 failed\n"
              "  1 failure expected\n\n",
              report(SHORT_REPORT, fatal));
}

TEST_F(Results, PlainIndentationReturnsToZero)
{
    test_case* only = make_case("only", &pass_one);
    test_suite* root = make_suite("root", {only});
    framework::run(root);

    // The formatter is driven directly, in the order the reporter would use, so its state between
    // calls can be observed. It takes the numbers from the collector's records of the run above.
    output::plain_report_formatter formatter;
    std::ostringstream out;
    formatter.results_report_start(out);
    formatter.test_unit_report_start(*root, out);
    formatter.test_unit_report_start(*only, out);
    formatter.test_unit_report_finish(*only, out);
    formatter.test_unit_report_finish(*root, out);
    formatter.results_report_finish(out);

    // The report start is deliberately not called again, so nothing but the matching finishes can
    // have brought the indentation back to zero. The leading blank line of a full report is
    // missing for the same reason.
    out.str("");
    formatter.test_unit_report_start(*only, out);
    EXPECT_EQ("Test case \"only\" passed with:\n  2 assertions out of 2 passed\n\n", out.str());
}

TEST_F(Results, NamesAreEscapedInXmlOnly)
{
    // With the suite's name below, this covers all five characters that XML replaces: less-than,
    // greater-than, ampersand, quote and apostrophe.
    test_case* tc = make_case("x<y & \"z\"", &pass_one);
    test_suite* root = make_suite("'a' > b", {tc});
    framework::run(root);

    results_reporter::set_format(XML);
    EXPECT_EQ("<TestResult><TestSuite name=\"&apos;a&apos; &gt; b\" result=\"passed\" assertions_passed=\"2\" "
              "assertions_failed=\"0\" expected_failures=\"0\" test_cases_passed=\"1\" test_cases_failed=\"0\" "
              "test_cases_skipped=\"0\"><TestCase name=\"x&lt;y &amp; &quot;z&quot;\" result=\"passed\" "
              "assertions_passed=\"2\" assertions_failed=\"0\" expected_failures=\"0\"></TestCase></TestSuite>"
              "</TestResult>",
              report(DETAILED_REPORT, root));

    results_reporter::set_format(CLF);
    // The plain format copies names as they are, so the quotes inside the name stand unmarked
    // within the quotes around it.
    EXPECT_EQ("\nTest suite \"'a' > b\" passed with:\n  2 assertions out of 2 passed\n  1 test case out of 1 passed\n\n"
              "  Test case \"x<y & \"z\"\" passed with:\n    2 assertions out of 2 passed\n\n",
              report(DETAILED_REPORT, root));
}

TEST_F(Results, XmlReportKeepsControlCharactersOutOfTheDocument)
{
    // The same escaping as the XML log: bytes XML cannot carry become text.
    test_case* tc = make_case("bell\x01\x10" "end", &pass_one);
    framework::run(make_suite("root", {tc}));

    results_reporter::set_format(XML);
    // Each control byte becomes four visible characters, a backslash, an x and two hexadecimal
    // digits, so the bytes 1 and 16 read as \x01 and \x10.
    EXPECT_EQ("<TestResult><TestCase name=\"bell\\x01\\x10end\" result=\"passed\" assertions_passed=\"2\" "
              "assertions_failed=\"0\" expected_failures=\"0\"></TestCase></TestResult>",
              report(CONFIRMATION_REPORT, tc));

    results_reporter::set_format(CLF);
    // The plain report passes the raw bytes through. The literal is split before "end" because a
    // hexadecimal escape takes in every hex digit that follows, and the e would otherwise become
    // part of it.
    EXPECT_EQ("\nTest case \"bell\x01\x10" "end\" passed with:\n  2 assertions out of 2 passed\n\n", report(SHORT_REPORT, tc));
}

} // namespace
