// The unit test monitor: how the outcome of one test case body becomes an
// error level, which notices it sends first, and how the framework's run
// reacts to the level.
#include <orvex/test/unit_test.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/time.h>

namespace {

using namespace orvex::unit_test;
using orvex::execution_exception;
typedef unit_test_monitor_t::error_level error_level;

// Writes down every notice it hears, one line each.
struct recording_observer : test_observer {
    void test_start(counter_t n) override { add("test_start " + std::to_string(n)); }
    void test_finish() override { add("test_finish"); }
    void test_aborted() override { add("test_aborted"); }
    void test_unit_start(test_unit const& tu) override { add("test_unit_start " + tu.p_name.get()); }
    void test_unit_finish(test_unit const& tu, unsigned long) override { add("test_unit_finish " + tu.p_name.get()); }
    void test_unit_skipped(test_unit const& tu) override { add("test_unit_skipped " + tu.p_name.get()); }
    void test_unit_aborted(test_unit const& tu) override { add("test_unit_aborted " + tu.p_name.get()); }
    void assertion_result(bool passed) override { add(std::string("assertion_result ") + (passed ? "true" : "false")); }
    void exception_caught(execution_exception const& ex) override
    {
        // The code goes in as its number and the text is copied from what() by its begin and end,
        // so std::runtime_error("broken") is written as "exception_caught 205 std::runtime_error:
        // broken".
        add("exception_caught " + std::to_string(static_cast<int>(ex.code())) + " "
            + std::string(ex.what().begin(), ex.what().end()));
    }

    void add(std::string const& notice) { m_notices.push_back(notice); }

    // Grows for as long as the process runs, across tests. A reader must either note the size
    // beforehand and look only at what follows, or clear it first.
    std::vector<std::string> m_notices;
};

// The one observer shared by all tests here. The static's initializer runs once, on the first
// call, so the observer is registered a single time, and nothing here deletes it, so the
// registered reference outlives every run.
recording_observer& observer()
{
    static recording_observer* const o = [] {
        recording_observer* created = new recording_observer;
        framework::register_observer(*created);
        // The checks in the bodies would write to the log; only the notices matter here.
        unit_test_log.set_threshold_level(log_nothing);
        return created;
    }();
    return *o;
}

// Reads the parameters as a program would, with system errors caught or not.
void configure(bool catch_system_errors)
{
    std::string program = "monitor_translate_test";
    std::string argument = std::string("--catch_system_errors=") + (catch_system_errors ? "yes" : "no");
    // argv needs writable characters, hence the two named strings instead of literals. They last
    // only until this function returns. The closing null pointer is not counted in argc.
    char* argv[] = {&program[0], &argument[0], nullptr};
    int argc = 2;
    runtime_config::init(&argc, argv);
}

test_case* make_case(std::function<void()> const& body, std::string const& name, unsigned timeout = 0)
{
    // The limit is set on the case itself because the driver hands its cases straight to the
    // monitor, without adding them to a suite.
    test_case* tc = make_test_case(callback0<ut_detail::unused>(body), name);
    tc->p_timeout.set(timeout);
    return tc;
}

// The text is fixed, so a row can tell its expected notice from the code alone: user_error gives
// "200 given".
void throw_code(execution_exception::error_code code)
{
    throw execution_exception(code, "given");
}

// Reads the timer without disturbing it, whereas alarm(0) would cancel it. Gives 0 when nothing is
// armed.
long alarm_seconds_left()
{
    itimerval t;
    getitimer(ITIMER_REAL, &t);
    // A started second counts as a whole one: 6 s and 999000 us left gives 7, exactly 6 s gives 6.
    return t.it_value.tv_sec + (t.it_value.tv_usec > 0 ? 1 : 0);
}

struct translate_case {
    char const* name;
    std::function<void()> body;
    unsigned timeout;
    error_level level;
    std::vector<std::string> notices; // those the body's run sends, in order
};

// Runs each row's body through execute_and_translate from inside a running
// test case named "driver", the way the framework would, and checks the level
// and the notices.
void run_translate_cases(std::vector<translate_case> const& cases)
{
    // Called for its effect: on first use it registers the observer and quiets the log, which has
    // to happen before the run starts.
    observer();
    std::vector<error_level> levels;
    std::vector<std::vector<std::string>> notices;

    test_case* driver = make_case(
        [&] {
            for(translate_case const& c : cases) {
                test_case* tc = make_case(c.body, c.name, c.timeout);
                // An index, not an iterator, because the vector may reallocate while the body adds
                // notices. With 2 notices present and 2 more sent by the row, the slice is
                // elements 2 and 3, so the driver's own start and earlier rows stay out.
                std::size_t const first = observer().m_notices.size();
                // The framework never starts tc itself, so the running test case is still the
                // driver. That is why the expected abort notices name "driver" and not the row.
                levels.push_back(unit_test_monitor.execute_and_translate(*tc));
                notices.emplace_back(observer().m_notices.begin() + static_cast<std::ptrdiff_t>(first),
                                     observer().m_notices.end());
            }
        },
        "driver");
    framework::run(driver);

    // Must stop here on a mismatch, since the loop indexes levels and notices by row. A driver
    // that ended early would leave them shorter than cases.
    ASSERT_EQ(levels.size(), cases.size());
    for(std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(levels[i], cases[i].level);
        EXPECT_EQ(notices[i], cases[i].notices);
    }
    // alarm(0) returns the seconds that were left and also cancels the alarm, so a limit left
    // armed by one row fails here and cannot go off in a later test.
    EXPECT_EQ(alarm(0), 0u) << "no alarm is left pending";
}

// The pair sent when the monitor catches an exception, in this order: "205 given" becomes
// "exception_caught 205 given", then "test_unit_aborted driver".
std::vector<std::string> failure_notices(std::string const& code_and_text)
{
    return {"exception_caught " + code_and_text, "test_unit_aborted driver"};
}

TEST(unit_test_monitor, translates_every_outcome_into_its_level_after_the_two_notices)
{
    // The signal rows depend on this: with system errors not caught, SIGSEGV keeps its default
    // action and would end the process.
    configure(true);
    typedef execution_exception ee;
    // Level and notices are independent: no_error sends both notices yet yields test_ok, and a
    // failed fatal check sends the abort without exception_caught. The two unlisted codes, one
    // between listed values and one far below them, pin the fallback to unexpected_exception.
    std::vector<translate_case> const cases = {
        {"returns", [] {}, 0, unit_test_monitor_t::test_ok, {}},
        {"passing check", [] { ORVEX_CHECK(true); }, 0, unit_test_monitor_t::test_ok, {"assertion_result true"}},
        // A failed fatal check has been reported by the check itself.
        {"failed fatal check", [] { ORVEX_REQUIRE(false); }, 0, unit_test_monitor_t::test_ok,
         {"assertion_result false", "test_unit_aborted driver"}},
        {"execution_aborted", [] { throw orvex::execution_aborted(); }, 0, unit_test_monitor_t::test_ok, {}},
        {"runtime_error", [] { throw std::runtime_error("broken"); }, 0, unit_test_monitor_t::unexpected_exception,
         failure_notices("205 std::runtime_error: broken")},
        {"no_error", [] { throw_code(ee::no_error); }, 0, unit_test_monitor_t::test_ok, failure_notices("0 given")},
        {"user_error", [] { throw_code(ee::user_error); }, 0, unit_test_monitor_t::unexpected_exception,
         failure_notices("200 given")},
        {"cpp_exception_error", [] { throw_code(ee::cpp_exception_error); }, 0, unit_test_monitor_t::unexpected_exception,
         failure_notices("205 given")},
        {"system_error", [] { throw_code(ee::system_error); }, 0, unit_test_monitor_t::os_exception,
         failure_notices("210 given")},
        {"timeout_error", [] { throw_code(ee::timeout_error); }, 0, unit_test_monitor_t::os_timeout,
         failure_notices("215 given")},
        {"user_fatal_error", [] { throw_code(ee::user_fatal_error); }, 0, unit_test_monitor_t::fatal_error,
         failure_notices("220 given")},
        {"system_fatal_error", [] { throw_code(ee::system_fatal_error); }, 0, unit_test_monitor_t::fatal_error,
         failure_notices("225 given")},
        {"unlisted code 207", [] { throw_code(static_cast<ee::error_code>(207)); }, 0,
         unit_test_monitor_t::unexpected_exception, failure_notices("207 given")},
        {"unlisted code 1", [] { throw_code(static_cast<ee::error_code>(1)); }, 0,
         unit_test_monitor_t::unexpected_exception, failure_notices("1 given")},
        {"SIGFPE", [] { std::raise(SIGFPE); }, 0, unit_test_monitor_t::os_exception,
         failure_notices("210 signal: SIGFPE (arithmetic exception)")},
        {"SIGSEGV", [] { std::raise(SIGSEGV); }, 0, unit_test_monitor_t::fatal_error,
         failure_notices("225 signal: memory access violation")},
        // The case's time limit arms the alarm; the signal stands for it expiring.
        {"time limit", [] { std::raise(SIGALRM); }, 1, unit_test_monitor_t::os_timeout,
         failure_notices("215 signal: SIGALRM (timeout while executing function)")},
        {"time limit is the case's",
         [] {
             // Just after a 7 second limit is armed the rounded value is 7, and it is 6 once a
             // full second has passed. A 0 would mean that the limit never reached the timer.
             long const left = alarm_seconds_left();
             ORVEX_CHECK(left == 7 || left == 6);
         },
         7, unit_test_monitor_t::test_ok, {"assertion_result true"}},
        {"system errors are caught",
         [] {
             struct sigaction sa;
             // A null new action makes this a pure query, leaving the handler in place.
             sigaction(SIGSEGV, nullptr, &sa);
             // sa_sigaction and sa_handler may share storage, so the flag is checked too: only
             // with SA_SIGINFO set is sa_sigaction the member in use.
             ORVEX_CHECK(sa.sa_sigaction == &execution_monitor_signal_action && (sa.sa_flags & SA_SIGINFO));
         },
         0, unit_test_monitor_t::test_ok, {"assertion_result true"}},
    };
    run_translate_cases(cases);
}

TEST(unit_test_monitor, without_system_errors_caught_a_time_limit_still_applies)
{
    configure(false);
    // The first row has a limit as well, to show that arming the alarm does not bring in the
    // SIGSEGV handler. The last shows that C++ exceptions are still translated, even a plain int,
    // whose type supplies the text.
    std::vector<translate_case> const cases = {
        {"system errors are not caught",
         [] {
             struct sigaction sa;
             sigaction(SIGSEGV, nullptr, &sa);
             // Holds only while nothing else in the process has installed a SIGSEGV handler.
             ORVEX_CHECK(sa.sa_handler == SIG_DFL);
         },
         3, unit_test_monitor_t::test_ok, {"assertion_result true"}},
        {"time limit", [] { std::raise(SIGALRM); }, 1, unit_test_monitor_t::os_timeout,
         failure_notices("215 signal: SIGALRM (timeout while executing function)")},
        {"exception", [] { throw 5; }, 0, unit_test_monitor_t::unexpected_exception, failure_notices("205 exception of type int")},
    };
    run_translate_cases(cases);
    // The setting outlives the test, so it is put back. A failed ASSERT in run_translate_cases
    // returns only from that function, so this line is still reached.
    configure(true);
}

// Pins the numbers as well as the verdicts, because "and below" relies on their order. The edge
// lies between os_timeout at -4, not critical, and fatal_error at -5, critical.
TEST(unit_test_monitor, only_fatal_error_and_below_are_critical)
{
    struct row {
        error_level level;
        int value;
        bool critical;
    };
    row const rows[] = {
        {unit_test_monitor_t::test_fail, 1, false},
        {unit_test_monitor_t::test_ok, 0, false},
        {unit_test_monitor_t::constructor_error, -1, false},
        {unit_test_monitor_t::unexpected_exception, -2, false},
        {unit_test_monitor_t::os_exception, -3, false},
        {unit_test_monitor_t::os_timeout, -4, false},
        {unit_test_monitor_t::fatal_error, -5, true},
        {unit_test_monitor_t::destructor_error, -6, true},
    };
    for(row const& r : rows) {
        EXPECT_EQ(static_cast<int>(r.level), r.value);
        EXPECT_EQ(unit_test_monitor_t::is_critical_error(r.level), r.critical) << "level " << r.value;
    }
}

// The framework runs every body through the monitor with the case's limit: a
// failure lets the next case run, a fatal one ends the run after its case.
TEST(unit_test_monitor, the_run_goes_on_after_a_failure_and_stops_after_a_fatal_one)
{
    configure(true);
    test_suite* suite = new test_suite("run");
    suite->add(make_case([] { throw std::logic_error("first"); }, "throws"));
    // Raising the signal stands in for the expiry, so the test need not wait out the limit.
    suite->add(make_case([] { std::raise(SIGALRM); }, "times_out"), 0, 1);
    // The fatal case sits in a nested suite so that the skipping is seen at both depths:
    // after_fatal beside it and never in the outer suite.
    test_suite* inner = new test_suite("inner");
    inner->add(make_case([] { std::raise(SIGBUS); }, "bus_error"));
    inner->add(make_case([] {}, "after_fatal"));
    suite->add(inner);
    suite->add(make_case([] {}, "never"));

    // Drops what earlier tests recorded, and registers the observer before the run if this test is
    // the first to use it.
    observer().m_notices.clear();
    framework::run(suite);

    // The 5 counts the test cases throws, times_out, bus_error, after_fatal and never, not the two
    // suites. test_aborted comes before bus_error finishes, and both suites still send their
    // finish although cases in them were skipped.
    std::vector<std::string> const expected = {
        "test_start 5",
        "test_unit_start run",
        "test_unit_start throws",
        "exception_caught 205 std::logic_error: first",
        "test_unit_aborted throws",
        "test_unit_finish throws",
        "test_unit_start times_out",
        "exception_caught 215 signal: SIGALRM (timeout while executing function)",
        "test_unit_aborted times_out",
        "test_unit_finish times_out",
        "test_unit_start inner",
        "test_unit_start bus_error",
        "exception_caught 225 signal: memory access violation",
        "test_unit_aborted bus_error",
        "test_aborted",
        "test_unit_finish bus_error",
        // The units after the critical error are skipped.
        "test_unit_skipped after_fatal",
        "test_unit_finish inner",
        "test_unit_skipped never",
        "test_unit_finish run",
        "test_finish",
    };
    EXPECT_EQ(observer().m_notices, expected);
    EXPECT_EQ(alarm(0), 0u);
}

} // namespace
