// The JUnit writer's pieces on their own: times, names, the testcase
// element, the signal-safe writer and the whole-file replacement.
#include <gtest/gtest.h>

#include "junit/atomic_file.hpp"
#include "junit/fd_writer.hpp"
#include "junit/junit_case.hpp"
#include "junit/junit_names.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

using namespace orvex::unit_test::junit;

namespace {

// format_seconds fills the buffer and returns the length, so the text is taken by length and needs
// no terminating zero.
std::string seconds(std::uint64_t microseconds)
{
    char text[seconds_text_size];
    return std::string(text, format_seconds(microseconds, text));
}

// Binary mode keeps line breaks as they are in the file. A file that cannot be opened reads as an
// empty string.
std::string read_file(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A scratch directory of this test process.
std::string scratch()
{
    // A writable array, not a pointer to a literal, because mkdtemp replaces the X characters in
    // place.
    char pattern[] = "/tmp/orvex-junit-test.XXXXXX";
    char* const dir = mkdtemp(pattern);
    if(!dir)
        throw std::runtime_error("mkdtemp");
    // Points into the local array; converting it to the returned std::string copies the name
    // before the array goes away.
    return dir;
}

// Matches the callback that atomic_file calls to produce its content. The context must be the
// address of a std::string, since the cast is not checked.
void write_text(fd_writer& out, void const* context)
{
    out.put(*static_cast<std::string const*>(context));
}

} // namespace

// Half a millisecond rounds up: 499 gives 0.000 and 500 gives 0.001. Rounding can carry into the
// seconds, as in 999500 to 1.000, and the last row takes .709551 to .710.
TEST(JunitTimes, SecondsWithThreeDecimalsRoundedToTheNearestMillisecond)
{
    struct {
        std::uint64_t microseconds;
        char const* text;
    } const table[] = {{0, "0.000"},          {499, "0.000"},       {500, "0.001"},        {999499, "0.999"},
                       {999500, "1.000"},     {1234567, "1.235"},   {60000000, "60.000"},  {18446744073709551u, "18446744073.710"}};
    for(auto const& row : table)
        EXPECT_EQ(seconds(row.microseconds), row.text) << row.microseconds;
}

// The number is which occurrence of the name this is: 1 adds nothing, 2 appends a mark made of one
// backslash and "#2".
TEST(JunitNames, SlashBackslashAndRepeatsCannotCollide)
{
    EXPECT_EQ(unit_name("plain", 1), "plain");
    EXPECT_EQ(unit_name("a/b", 1), "a\\/b");
    EXPECT_EQ(unit_name("a\\b", 1), "a\\\\b");
    EXPECT_EQ(unit_name("twin", 2), "twin\\#2");
    // A name that looks like a repeat mark is told apart by its backslash.
    EXPECT_EQ(unit_name("twin\\#2", 1), "twin\\\\#2");
    EXPECT_NE(unit_name("twin", 2), unit_name("twin\\#2", 1));
}

TEST(JunitNames, ProgramIsTheBaseNameOfArgv0)
{
    EXPECT_EQ(program_name("/usr/bin/my_tests"), "my_tests");
    EXPECT_EQ(program_name("./my_tests"), "my_tests");
    EXPECT_EQ(program_name("my_tests"), "my_tests");
    // Only the slash separates directories. The backslash stays part of the name and is doubled,
    // as unit_name does.
    EXPECT_EQ(program_name("dir/with\\back"), "with\\\\back");
    EXPECT_EQ(program_name(""), "test");
    EXPECT_EQ(program_name(nullptr), "test");
}

TEST(JunitCase, OutcomeAndMessage)
{
    // Ready-made attributes with their leading space; they appear in the element exactly as given.
    std::string const ids = " classname=\"p\" name=\"c\"";
    // Set by case_element along with the returned text, and reused for each record below.
    case_outcome outcome = outcome_passed;

    case_record passed;
    passed.elapsed_microseconds = 1500;
    EXPECT_EQ(case_element(ids, passed, outcome), "    <testcase classname=\"p\" name=\"c\" time=\"0.002\"/>\n");
    EXPECT_EQ(outcome, outcome_passed);

    case_record skipped;
    // A reason is enough to make the case skipped, although passed keeps its default. Quotes
    // become &quot; inside the attribute.
    skipped.skip_reason = "skipped: \"d\" did not pass";
    EXPECT_EQ(case_element(ids, skipped, outcome),
              "    <testcase classname=\"p\" name=\"c\" time=\"0.000\"><skipped message=\"skipped: &quot;d&quot; did not "
              "pass\"/></testcase>\n");
    EXPECT_EQ(outcome, outcome_skipped);

    // The error's text is the message even when a failed check came first;
    // a line break in a message stays one.
    case_record failed;
    failed.passed = false;
    failed.problems.push_back({false, "check", "a.cpp(1): error: first\nsecond", "first\nsecond"});
    // The true flag marks an error, which outranks the failed check before it for the element and
    // its message; the body still lists both in order.
    failed.problems.push_back({true, "timeout", "unknown location(0): fatal error: late", "late"});
    EXPECT_EQ(case_element(ids, failed, outcome),
              "    <testcase classname=\"p\" name=\"c\" time=\"0.000\"><error message=\"late\" type=\"timeout\">a.cpp(1): "
              "error: first\nsecond\nunknown location(0): fatal error: late\n</error></testcase>\n");
    EXPECT_EQ(outcome, outcome_error);

    // With only the check left the element becomes a failure. Its line break is &#10; in the
    // attribute but a real one in the body.
    failed.problems.pop_back();
    EXPECT_EQ(case_element(ids, failed, outcome),
              "    <testcase classname=\"p\" name=\"c\" time=\"0.000\"><failure message=\"first&#10;second\" "
              "type=\"check\">a.cpp(1): error: first\nsecond\n</failure></testcase>\n");
    EXPECT_EQ(outcome, outcome_failure);

    // Failed with nothing recorded still says so.
    failed.problems.clear();
    EXPECT_NE(case_element(ids, failed, outcome).find("<failure message=\"the test case failed\""), std::string::npos);

    // Failures that were all expected: the case passed.
    case_record expected;
    // passed stays true by default, and that decides: the recorded problem does not show.
    expected.problems.push_back({false, "check", "a.cpp(1): error: x", "x"});
    EXPECT_EQ(case_element(ids, expected, outcome), "    <testcase classname=\"p\" name=\"c\" time=\"0.000\"/>\n");
}

TEST(JunitFile, ReplacedWholeThroughATemporaryName)
{
    std::string const dir = scratch();
    std::string const path = dir + "/junit.xml";
    {
        // The inner block closes the stream, so the old content is in the file before prepare
        // runs.
        std::ofstream previous(path);
        previous << "previous";
    }
    atomic_file file;
    file.prepare(path, "JUnit file");
    EXPECT_EQ(read_file(path), "previous") << "preparing leaves the target alone";

    // More than the writer's buffer, so that it writes in pieces.
    std::string content;
    for(int i = 0; i < 5000; ++i)
        content += "line " + std::to_string(i) + "\n";
    ASSERT_TRUE(file.replace(&write_text, &content));
    EXPECT_EQ(read_file(path), content);

    std::string const again = "again\n";
    // The same object serves a second replacement. The new text is far shorter, so anything left
    // of the old content would show.
    ASSERT_TRUE(file.replace_in_emergency(&write_text, &again));
    EXPECT_EQ(read_file(path), again);

    std::string const pid = std::to_string(static_cast<long>(getpid()));
    // Both temporary names carry the process id, and neither may be left behind once the target
    // has been replaced.
    EXPECT_NE(access((path + "." + pid + ".tmp").c_str(), F_OK), 0);
    EXPECT_NE(access((path + "." + pid + ".signal.tmp").c_str(), F_OK), 0);
    // The file goes first, because rmdir only removes an empty directory.
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

TEST(JunitFile, ADirectoryThatCannotTakeItIsRefusedBeforeTheRun)
{
    atomic_file file;
    try {
        file.prepare("/nonexistent-orvex-dir/junit.xml", "JUnit file");
        FAIL() << "no error";
    } catch(std::logic_error const& e) {
        // The message joins the label given to prepare, the path and the system's reason.
        EXPECT_STREQ(e.what(),
                     "cannot write the JUnit file \"/nonexistent-orvex-dir/junit.xml\": No such file or directory");
    }
}
