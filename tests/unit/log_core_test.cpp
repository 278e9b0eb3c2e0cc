// The log core driven directly, with a formatter that records every call:
// threshold, lazy entries, the collector, checkpoints, exception levels,
// configuration during an entry, the stream and its saved format state.
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/output/compiler_log_formatter.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_log_formatter.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace orvex::unit_test;
using orvex::execution_exception;

typedef unit_test_log_formatter ulf;

std::vector<std::string> g_events;
// Counts live recording formatters, which shows whether the log deletes the one it replaces.
int g_formatters_alive = 0;

// Built from pointer and length, so the view need not end in a zero.
std::string str(const_string s)
{
    return std::string(s.begin(), s.size());
}

// Records each call as one line of text.
class recording_formatter : public unit_test_log_formatter {
public:
    recording_formatter() { ++g_formatters_alive; }
    ~recording_formatter() override { --g_formatters_alive; }

    void log_start(std::ostream&, counter_t n) override { add("log_start " + std::to_string(n)); }
    void log_finish(std::ostream&) override { add("log_finish"); }
    void log_build_info(std::ostream&) override { add("build_info"); }

    void test_unit_start(std::ostream&, test_unit const& tu) override { add("unit_start " + tu.p_name.get()); }
    void test_unit_finish(std::ostream&, test_unit const& tu, unsigned long elapsed) override
    {
        add("unit_finish " + tu.p_name.get() + " " + std::to_string(elapsed));
    }
    void test_unit_skipped(std::ostream&, test_unit const& tu) override { add("unit_skipped " + tu.p_name.get()); }

    void log_exception(std::ostream&, log_checkpoint_data const& cp, const_string explanation) override
    {
        // The checkpoint is printed as [file:line:message]; with none in force that reads "[:0:]".
        add("exception [" + cp.m_file + ":" + std::to_string(cp.m_line) + ":" + cp.m_message + "] " + str(explanation));
    }

    void log_entry_start(std::ostream&, log_entry_data const& d, log_entry_types let) override
    {
        // Indexed by the entry type, so the names must stay in the order of the enumeration.
        static char const* const names[] = {"INFO", "MESSAGE", "WARNING", "ERROR", "FATAL_ERROR"};
        add(std::string("entry_start ") + names[let] + " " + d.m_file + ":" + std::to_string(d.m_line));
    }
    void log_entry_value(std::ostream&, const_string value) override { add("value " + str(value)); }
    void log_entry_finish(std::ostream&) override { add("entry_finish"); }

private:
    static void add(std::string const& e) { g_events.push_back(e); }
};

typedef std::vector<std::string> events;

// Works on the one global log, whose stream, formatter, threshold and checkpoint carry over from
// test to test. SetUp therefore sets all of them and TearDown puts an ordinary configuration back.
class LogCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because the log ignores changes of stream, formatter and threshold while an
        // entry is in progress, and an earlier test may have left one open.
        unit_test_log << log::end();
        unit_test_log.set_stream(std::cout);
        // The log owns the formatter from here on and deletes it when another is set.
        unit_test_log.set_formatter(new recording_formatter);
        unit_test_log.set_threshold_level(log_all_errors);
        // An empty checkpoint text means no checkpoint is in force; begin
        // empties the file and line it copies.
        unit_test_log << log::begin() << log::checkpoint("") << log::end();
        // Last, so that nothing the steps above recorded shows up in a test.
        g_events.clear();
    }

    void TearDown() override
    {
        unit_test_log << log::end();
        unit_test_log.set_stream(std::cout);
        unit_test_log.set_formatter(new output::compiler_log_formatter);
        unit_test_log.set_threshold_level(log_all_errors);
    }

    // One entry of library shape: begin, file, line, level, values, end.
    static void entry(log_level l, char const* v1, char const* v2 = "")
    {
        // The level comes before the values because it decides whether they are written. The
        // default second value is empty and so writes nothing.
        unit_test_log << log::begin() << log::file("f.cpp") << log::line(7) << l << v1 << v2 << log::end();
    }
};

// In rising order, from the level that lets everything through to the one that lets no entry
// through.
log_level const all_levels[] = {log_successful_tests, log_test_suites,   log_messages,
                                log_warnings,         log_all_errors,    log_cpp_exception_errors,
                                log_system_errors,    log_fatal_errors,  log_nothing};

// The entry type each level is written as; null for levels that write none.
char const* entry_type_name(log_level l)
{
    // Three levels share ERROR. log_test_suites and log_nothing fall to the default, so they write
    // no entry under any threshold.
    switch(l) {
    case log_successful_tests: return "INFO";
    case log_messages: return "MESSAGE";
    case log_warnings: return "WARNING";
    case log_all_errors:
    case log_cpp_exception_errors:
    case log_system_errors: return "ERROR";
    case log_fatal_errors: return "FATAL_ERROR";
    default: return nullptr;
    }
}

// Goes through all 81 pairs. An entry shows when its level writes entries and is at or above the
// threshold: with log_warnings as threshold, log_messages is hidden and log_fatal_errors is
// written.
TEST_F(LogCore, EveryEntryLevelAgainstEveryThreshold)
{
    for(log_level threshold : all_levels) {
        for(log_level level : all_levels) {
            unit_test_log.set_threshold_level(threshold);
            g_events.clear();
            entry(level, "v");

            char const* type = entry_type_name(level);
            events expected;
            if(type && level >= threshold)
                expected = {std::string("entry_start ") + type + " f.cpp:7", "value v", "entry_finish"};
            EXPECT_EQ(g_events, expected) << "threshold " << threshold << ", level " << level;
            // What the checks ask before they print operands.
            EXPECT_EQ(unit_test_log.is_shown(level), !expected.empty())
                << "threshold " << threshold << ", level " << level;
        }
    }
}

TEST_F(LogCore, BelowThresholdAndEmptyValuesWriteNothingNotEvenTheEnd)
{
    entry(log_warnings, "hidden");
    // The level is high enough here, but both values are empty, so the entry never starts and its
    // end has nothing to close.
    unit_test_log << log::begin() << log_all_errors << "" << "" << log::end();
    EXPECT_EQ(g_events, events());

    // The entry starts at its first written value, wherever that is.
    unit_test_log << log::begin() << log::file("f.cpp") << log::line(3) << log_all_errors << "" << "x" << "" << "y"
                  << log::end();
    EXPECT_EQ(g_events, (events{"entry_start ERROR f.cpp:3", "value x", "value y", "entry_finish"}));
}

TEST_F(LogCore, BeginFinishesAnOpenEntryBeforeClearingItsData)
{
    // Left open on purpose: the begin of the next statement has to finish it.
    unit_test_log << log::begin() << log::file("a.cpp") << log::line(1) << log_all_errors << "first";
    unit_test_log << log::begin() << log_fatal_errors << "second" << log::end();
    // The second entry has no file or line of its own: begin cleared them.
    EXPECT_EQ(g_events,
              (events{"entry_start ERROR a.cpp:1", "value first", "entry_finish", "entry_start FATAL_ERROR :0",
                      "value second", "entry_finish"}));
}

TEST_F(LogCore, BeginClearsTheLevel)
{
    // Leaves the highest entry level behind without writing anything. If begin kept it, the text
    // in the next statement would be written as a fatal error.
    unit_test_log << log::begin() << log_fatal_errors << log::end();
    unit_test_log << log::begin() << "no level set" << log::end();
    EXPECT_EQ(g_events, events());
}

TEST_F(LogCore, CollectorWritesOneStartTwoValuesOneFinish)
{
    (unit_test_log << log::begin() << log::file("c.cpp") << log::line(5))(log_warnings) << "a" << "b";
    EXPECT_EQ(g_events, events()) << "warnings are below the default threshold";

    unit_test_log.set_threshold_level(log_warnings);
    (unit_test_log << log::begin() << log::file("c.cpp") << log::line(5))(log_warnings) << "a" << "b";
    // Both values go into a single entry: the collector keeps it open between them.
    EXPECT_EQ(g_events, (events{"entry_start WARNING c.cpp:5", "value a", "value b", "entry_finish"}));

    // The end comes with the end of the statement, not before.
    g_events.clear();
    {
        (unit_test_log << log::begin())(log_all_errors) << "c" << log::checkpoint("cp") << "d";
        EXPECT_EQ(g_events.back(), "entry_finish");
    }
    // The checkpoint between the two values neither writes a line nor splits the entry.
    EXPECT_EQ(g_events, (events{"entry_start ERROR :0", "value c", "value d", "entry_finish"}));
}

TEST_F(LogCore, CollectorWithNoValueStillEndsTheEntry)
{
    unit_test_log << log::begin() << log_all_errors << "open";
    // The returned collector is dropped at once without a value. Its destruction still ends the
    // entry that the previous statement left open.
    unit_test_log(log_all_errors);
    EXPECT_EQ(g_events, (events{"entry_start ERROR :0", "value open", "entry_finish"}));
}

TEST_F(LogCore, FileNamesGetForwardSlashes)
{
    EXPECT_EQ(set_unix_slash('\\'), '/');
    EXPECT_EQ(set_unix_slash('/'), '/');
    EXPECT_EQ(set_unix_slash('a'), 'a');

    unit_test_log << log::begin() << log::file("C:\\src\\dir\\t.cpp") << log::line(9) << log_all_errors << "v"
                  << log::end();
    EXPECT_EQ(g_events.front(), "entry_start ERROR C:/src/dir/t.cpp:9");

    // Outside an entry too, and a checkpoint copies the converted name.
    unit_test_log << log::file("x\\y.cpp") << log::line(2) << log::checkpoint("here");
    // A checkpoint writes nothing by itself, so an exception is reported to make its location
    // visible.
    unit_test_log.exception_caught(execution_exception(execution_exception::cpp_exception_error, "e"));
    EXPECT_EQ(g_events.back(), "exception [x/y.cpp:2:here] e");
}

TEST_F(LogCore, CheckpointTakesTheLocationGivenLastAndIsNotClearedByAFailure)
{
    // File and line must come before the checkpoint, which copies the ones in force at that
    // moment.
    unit_test_log << log::file("cp.cpp") << log::line(11) << log::checkpoint("step one");
    // A later entry elsewhere does not move the checkpoint.
    unit_test_log << log::begin() << log::file("other.cpp") << log::line(40) << log_all_errors << "err"
                  << log::end();
    unit_test_log.exception_caught(execution_exception(execution_exception::cpp_exception_error, "first"));
    // The second report shows the same checkpoint, so the first did not use it up.
    unit_test_log.exception_caught(execution_exception(execution_exception::cpp_exception_error, "second"));

    EXPECT_EQ(g_events, (events{"entry_start ERROR other.cpp:40", "value err", "entry_finish",
                                "exception [cp.cpp:11:step one] first", "exception [cp.cpp:11:step one] second"}));
}

TEST_F(LogCore, CheckpointWritesNothingAndDoesNotEndTheEntry)
{
    unit_test_log << log::begin() << log::file("e.cpp") << log::line(1) << log_all_errors << "a"
                  << log::checkpoint("cp") << "b" << log::end();
    EXPECT_EQ(g_events, (events{"entry_start ERROR e.cpp:1", "value a", "value b", "entry_finish"}));
}

TEST_F(LogCore, ExceptionLevelFollowsTheErrorCode)
{
    struct row {
        execution_exception::error_code code;
        log_level level; // the level the failure is written at
    };
    // The rows with a cast give codes by number: 206 already counts as a system error, and 216 as
    // a fatal one.
    row const rows[] = {
        {execution_exception::no_error, log_cpp_exception_errors},
        {execution_exception::user_error, log_cpp_exception_errors},
        {execution_exception::cpp_exception_error, log_cpp_exception_errors},
        {static_cast<execution_exception::error_code>(206), log_system_errors},
        {execution_exception::system_error, log_system_errors},
        {execution_exception::timeout_error, log_system_errors},
        {static_cast<execution_exception::error_code>(216), log_fatal_errors},
        {execution_exception::user_fatal_error, log_fatal_errors},
        {execution_exception::system_fatal_error, log_fatal_errors},
    };
    for(row const& r : rows) {
        for(log_level threshold : all_levels) {
            unit_test_log.set_threshold_level(threshold);
            g_events.clear();
            unit_test_log.exception_caught(execution_exception(r.code, "what"));
            // SetUp left no checkpoint in force, hence the empty location. An exception at exactly
            // the threshold's level is still written.
            events const expected = r.level >= threshold ? events{"exception [:0:] what"} : events();
            EXPECT_EQ(g_events, expected) << "code " << r.code << ", threshold " << threshold;
        }
    }
}

TEST_F(LogCore, WrittenExceptionEndsTheEntryInProgress)
{
    unit_test_log << log::begin() << log_all_errors << "open";
    unit_test_log.exception_caught(execution_exception(execution_exception::system_error, "sig"));
    // The exception has already finished the entry, so this end adds no second entry_finish.
    unit_test_log << log::end();
    EXPECT_EQ(g_events, (events{"entry_start ERROR :0", "value open", "entry_finish", "exception [:0:] sig"}));

    // A suppressed one leaves the entry alone.
    g_events.clear();
    unit_test_log.set_threshold_level(log_fatal_errors);
    unit_test_log << log::begin() << log_fatal_errors << "open";
    // A timeout is written at log_system_errors, below the fatal threshold, so nothing is shown
    // and the entry remains open for the next value.
    unit_test_log.exception_caught(execution_exception(execution_exception::timeout_error, "late"));
    unit_test_log << "more" << log::end();
    EXPECT_EQ(g_events, (events{"entry_start FATAL_ERROR :0", "value open", "value more", "entry_finish"}));
}

TEST_F(LogCore, ThresholdAndFormatAreIgnoredDuringAnEntry)
{
    // The first written value is what puts the entry in progress; from here until the end,
    // configuration calls have no effect.
    unit_test_log << log::begin() << log_all_errors << "one";
    // Ignored, not put off until the entry ends: were it applied later, "three" below would be
    // hidden.
    unit_test_log.set_threshold_level(log_nothing);
    // A change of format would replace the recording formatter, and no further events would arrive
    // in g_events.
    unit_test_log.set_format(XML);
    unit_test_log << "two" << log::end();
    // Still the recording formatter, still the old threshold.
    entry(log_all_errors, "three");
    EXPECT_EQ(g_events, (events{"entry_start ERROR :0", "value one", "value two", "entry_finish",
                                "entry_start ERROR f.cpp:7", "value three", "entry_finish"}));

    // An entry that wrote nothing is not in progress.
    g_events.clear();
    unit_test_log << log::begin() << log_warnings << "hidden";
    // Accepted, because the warning above was hidden and never started. The error that follows is
    // therefore below the new threshold.
    unit_test_log.set_threshold_level(log_fatal_errors);
    unit_test_log << log::end();
    entry(log_all_errors, "now hidden");
    EXPECT_EQ(g_events, events());
}

TEST_F(LogCore, InvalidThresholdIsIgnored)
{
    unit_test_log.set_threshold_level(log_warnings);
    // Leaves log_warnings in force, which the warning below shows by being written.
    unit_test_log.set_threshold_level(invalid_log_level);
    entry(log_warnings, "w");
    EXPECT_EQ(g_events, (events{"entry_start WARNING f.cpp:7", "value w", "entry_finish"}));
}

TEST_F(LogCore, SetFormatterDeletesThePreviousOne)
{
    int const before = g_formatters_alive;
    unit_test_log.set_formatter(new recording_formatter);
    // The new formatter adds one to the count and deleting the old one takes one away.
    EXPECT_EQ(g_formatters_alive, before);
    unit_test_log.set_format(CLF);
    // The formatter that set_format installs is not counted, so only the deletion shows.
    EXPECT_EQ(g_formatters_alive, before - 1);
}

TEST_F(LogCore, RunStartAndEnd)
{
    // Build information is off until the configuration says otherwise.
    unit_test_log.set_threshold_level(log_nothing);
    // The start and finish of a run are passed to the formatter even at log_nothing, which hides
    // every entry.
    unit_test_log.test_start(3);
    unit_test_log.test_finish();
    EXPECT_EQ(g_events, (events{"log_start 3", "log_finish"}));
}

TEST_F(LogCore, RunStartForgetsAnOpenEntryWithoutFinishingIt)
{
    unit_test_log << log::begin() << log_all_errors << "open";
    // The open entry is dropped without an entry_finish, and the end in the next line finds
    // nothing to close.
    unit_test_log.test_start(1);
    unit_test_log << log::end();
    EXPECT_EQ(g_events, (events{"entry_start ERROR :0", "value open", "log_start 1"}));
}

TEST_F(LogCore, TestAbortedIsAMessageEntry)
{
    unit_test_log.set_threshold_level(log_warnings);
    // The entry has message level, one step below the warnings threshold, so it stays hidden here.
    unit_test_log.test_aborted();
    EXPECT_EQ(g_events, events());

    unit_test_log.set_threshold_level(log_messages);
    unit_test_log.test_aborted();
    // Three events are indexed below, so any other number stops the test.
    ASSERT_EQ(g_events.size(), 3u);
    // rfind with position 0 tests for a prefix. This leaves the line number open; the next check
    // only requires that it is not 0.
    EXPECT_EQ(g_events[0].rfind("entry_start MESSAGE libs/test/src/unit_test_log.cpp:", 0), 0u) << g_events[0];
    EXPECT_NE(g_events[0], "entry_start MESSAGE libs/test/src/unit_test_log.cpp:0");
    EXPECT_EQ(g_events[1], "value Test is aborted");
    EXPECT_EQ(g_events[2], "entry_finish");
}

TEST_F(LogCore, TestUnitEventsOnlyAtTestSuiteThresholdOrLower)
{
    // Never run: the log functions are called directly and only read its name.
    test_case* tc = make_test_case(callback0<ut_detail::unused>([] {}), "unit");

    for(log_level threshold : all_levels) {
        unit_test_log.set_threshold_level(threshold);
        g_events.clear();
        unit_test_log.test_unit_start(*tc);
        unit_test_log.test_unit_skipped(*tc);
        unit_test_log.test_unit_finish(*tc, 12);
        // Neither this call nor assertion_result below writes anything, whatever the threshold.
        unit_test_log.test_unit_aborted(*tc);
        unit_test_log.assertion_result(false);

        // Holds for log_successful_tests and log_test_suites; from log_messages upwards the list
        // is empty. The elapsed 12 is passed on unchanged.
        events const expected = threshold <= log_test_suites
                                    ? events{"unit_start unit", "unit_skipped unit", "unit_finish unit 12"}
                                    : events();
        EXPECT_EQ(g_events, expected) << "threshold " << threshold;
    }
}

TEST_F(LogCore, TestUnitEventsEndTheEntryInProgress)
{
    test_case* tc = make_test_case(callback0<ut_detail::unused>([] {}), "unit");
    // The lowest threshold, so that the unit events are shown; each first finishes the open entry
    // and then writes its own line.
    unit_test_log.set_threshold_level(log_successful_tests);

    unit_test_log << log::begin() << log_all_errors << "a";
    unit_test_log.test_unit_start(*tc);
    unit_test_log << log::begin() << log_all_errors << "b";
    unit_test_log.test_unit_skipped(*tc);
    unit_test_log << log::begin() << log_all_errors << "c";
    unit_test_log.test_unit_finish(*tc, 0);
    unit_test_log << log::end();

    EXPECT_EQ(g_events, (events{"entry_start ERROR :0", "value a", "entry_finish", "unit_start unit",
                                "entry_start ERROR :0", "value b", "entry_finish", "unit_skipped unit",
                                "entry_start ERROR :0", "value c", "entry_finish", "unit_finish unit 0"}));
}

TEST_F(LogCore, UnitFinishClearsTheCheckpointOnlyWhenUnitEventsAreShown)
{
    test_case* tc = make_test_case(callback0<ut_detail::unused>([] {}), "unit");
    // Fatal, so that it is written under both thresholds used below and shows the checkpoint each
    // time.
    execution_exception const ex(execution_exception::system_fatal_error, "x");

    unit_test_log << log::file("k.cpp") << log::line(4) << log::checkpoint("kept");
    unit_test_log.test_unit_finish(*tc, 1); // default threshold: not shown, nothing cleared
    unit_test_log.exception_caught(ex);

    unit_test_log.set_threshold_level(log_test_suites);
    // This time the event is shown, and with it the checkpoint is cleared: the next exception has
    // an empty location.
    unit_test_log.test_unit_finish(*tc, 1);
    unit_test_log.exception_caught(ex);

    EXPECT_EQ(g_events, (events{"exception [k.cpp:4:kept] x", "unit_finish unit 1", "exception [:0:] x"}));
}

// The saver: flags, precision and width as they were when the stream was set.
struct stream_state {
    explicit stream_state(std::ios_base const& s) : flags(s.flags()), precision(s.precision()), width(s.width()) {}
    std::ios_base::fmtflags flags;
    std::streamsize precision;
    std::streamsize width;
};

void expect_state(std::ios_base const& s, std::ios_base::fmtflags flags, std::streamsize precision,
                  std::streamsize width)
{
    // Only reads the stream. Formatted output would reset the width to 0 before it could be
    // compared.
    stream_state const st(s);
    EXPECT_EQ(st.flags, flags);
    EXPECT_EQ(st.precision, precision);
    EXPECT_EQ(st.width, width);
}

TEST_F(LogCore, ReplacingTheStreamRestoresTheOldOne)
{
    std::ostringstream first;
    // A width lasts only until the next formatted output. Nothing is written here, so the 7 is
    // still there when the log saves the state.
    first << std::hex << std::showbase << std::setprecision(3) << std::setw(7);
    std::ios_base::fmtflags const first_flags = first.flags();

    unit_test_log.set_stream(first);
    // Changes all three values after the log has saved them, so that the restoring can be seen.
    first << std::dec << std::noshowbase << std::setprecision(12) << std::setw(2) << std::left;

    std::ostringstream second;
    // Taking the new stream puts the old one back to hex with its base shown, precision 3 and
    // width 7.
    unit_test_log.set_stream(second);
    expect_state(first, first_flags, 3, 7);
    EXPECT_EQ(second.str(), "");
    // Has to happen inside the test: the local streams are gone by the time TearDown runs, and
    // replacing a stream touches the old one.
    unit_test_log.set_stream(std::cout);
}

TEST_F(LogCore, EveryEntryStartsFromTheSavedState)
{
    std::ostringstream out;
    out << std::oct << std::setprecision(4);
    std::ios_base::fmtflags const saved = out.flags();
    unit_test_log.set_stream(out);

    out << std::hex << std::setprecision(9) << std::setw(5);
    // The begin alone brings back the saved state, before any value: octal, precision 4, and the
    // width from 5 to 0.
    unit_test_log << log::begin();
    expect_state(out, saved, 4, 0);
    unit_test_log.set_stream(std::cout);
}

TEST_F(LogCore, StreamIsNotReplacedDuringAnEntry)
{
    // A formatter that really writes is needed, because the recording one leaves the stream alone.
    unit_test_log.set_format(CLF);
    std::ostringstream first;
    std::ostringstream second;
    unit_test_log.set_stream(first);

    // Message entries carry no test case name, so no test needs to run.
    unit_test_log << log::begin() << log_messages;
    // Takes effect: no value has been written yet, so the entry is not in progress. The "a" that
    // follows is then judged by the new threshold and shown.
    unit_test_log.set_threshold_level(log_messages);
    unit_test_log << "a";
    // Ignored, since "a" has put the entry in progress; "b" still goes to the first stream.
    unit_test_log.set_stream(second);
    unit_test_log << "b" << log::end();
    // The same call after the end is accepted, and the next entry goes to the second stream.
    unit_test_log.set_stream(second);
    (unit_test_log << log::begin())(log_messages) << "c";

    // The values follow each other with nothing between them, and the end of the entry writes the
    // line break.
    EXPECT_EQ(first.str(), "ab\n");
    EXPECT_EQ(second.str(), "c\n");
    unit_test_log.set_stream(std::cout);
}

} // namespace
