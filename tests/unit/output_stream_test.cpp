// The output test stream on its own: the queries, and pattern files in
// matching and saving mode. The files live in the test's working directory
// (the build tree), one per test.
#include <orvex/test/output_test_stream.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

using orvex::test_tools::output_test_stream;
using orvex::test_tools::predicate_result;

namespace {

// The text is copied from the begin/end range, not read as a C string, so a null byte inside a
// message survives and no terminating null is relied on.
std::string message_of(predicate_result const& pr)
{
    orvex::unit_test::const_string const text = pr.message();
    return std::string(text.begin(), text.end());
}

// The pattern file of the running test, written with the given bytes (or
// removed when there are none to write).
std::string pattern_file(std::string const& content)
{
    // The name comes from the running test, so tests sharing the directory do not overwrite each
    // other: SuccessiveCallsReadForward gets output_stream_SuccessiveCallsReadForward.pattern. Two
    // calls inside one test name the same file, and the second replaces the first's content. Call
    // this only from a test body, because current_test_info() is null elsewhere.
    std::string const name = std::string("output_stream_")
                             + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pattern";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a stream under test opens it. Binary mode keeps carriage returns and null bytes as
    // given. Empty content still leaves a file of zero bytes; a test that needs the file absent
    // removes it itself.
    std::ofstream(name, std::ios_base::binary | std::ios_base::trunc).write(content.data(),
                                                                            static_cast<std::streamsize>(content.size()));
    return name;
}

// A file that cannot be opened reads as an empty string.
std::string file_content(std::string const& name)
{
    std::ifstream in(name, std::ios_base::binary);
    // Stream buffer iterators take the raw characters; formatted extraction would skip white space
    // and lose line ends.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A pass must also leave the message empty; if it does not, the unexpected text is printed with
// the failure.
void expect_passed(predicate_result const& pr)
{
    EXPECT_TRUE(pr.p_predicate_value);
    EXPECT_TRUE(pr.has_empty_message()) << message_of(pr);
}

// The message is compared as a whole, so a change of wording, quoting or excerpt length in the
// stream shows up here.
void expect_failed(predicate_result const& pr, std::string const& message)
{
    EXPECT_FALSE(pr.p_predicate_value);
    EXPECT_FALSE(pr.has_empty_message());
    EXPECT_EQ(message_of(pr), message);
}

// For example, mismatch(3, "defgh", "xefgh") gives "Mismatch at position 3", then "...defgh..."
// and "...xefgh..." on lines of their own. The dots are added around an empty excerpt too, so a
// used-up file shows as six dots.
std::string mismatch(std::size_t position, std::string const& output, std::string const& pattern)
{
    return "Mismatch at position " + std::to_string(position) + "\n..." + output + "...\n..." + pattern + "...";
}

} // namespace

// ---------------------------------------------------------------------------
// Queries

TEST(OutputStreamQueries, NewStreamIsEmptyWithoutMessage)
{
    output_test_stream out;
    expect_passed(out.is_empty());
    expect_passed(out.check_length(0));
    expect_passed(out.is_equal(""));
}

TEST(OutputStreamQueries, FailedQueriesCarryTheWholeOutput)
{
    output_test_stream out;
    out << "abc";
    // Passing false keeps the output, so one printed "abc" serves all the queries on this stream.
    expect_passed(out.is_equal("abc", false));
    // A prefix of the output and an extension of it both fail, so neither side may simply run out
    // first.
    expect_failed(out.is_equal("ab", false), "Output content: \"abc\"");
    expect_failed(out.is_equal("abcd", false), "Output content: \"abc\"");
    expect_failed(out.is_empty(false), "Output content: \"abc\"");
    expect_failed(out.check_length(2, false), "Output content: \"abc\"");
    expect_passed(out.check_length(3, false));

    output_test_stream empty;
    // Empty output is still reported, as a pair of quotes with nothing between them.
    expect_failed(empty.is_equal("x"), "Output content: \"\"");
    expect_failed(empty.check_length(1), "Output content: \"\"");
}

TEST(OutputStreamQueries, EqualityComparesEveryCharacter)
{
    output_test_stream out;
    // The length 3 is needed: built from the literal alone, the string would end before the null
    // byte.
    out << std::string("a\0b", 3);
    expect_passed(out.is_equal(orvex::unit_test::const_string("a\0b", 3), false));
    // This would pass if the comparison stopped at the null byte; the next check differs only in
    // the character behind it.
    EXPECT_FALSE(out.is_equal("a", false).p_predicate_value);
    EXPECT_FALSE(out.is_equal(orvex::unit_test::const_string("a\0c", 3), false).p_predicate_value);
    expect_passed(out.check_length(3));
}

// Each query flushes by default and on request, and keeps the output
// otherwise; a failed query reports the output as it was before its flush.
TEST(OutputStreamQueries, FlushRuleOfEveryQuery)
{
    // Each query is held in two forms because by_default leaves the flag out, so the default
    // argument itself is under test.
    struct query {
        char const* name;
        std::function<predicate_result(output_test_stream&)> by_default;
        std::function<predicate_result(output_test_stream&, bool)> with_flag;
    };
    std::vector<query> const queries = {
        {"is_empty", [](output_test_stream& s) { return s.is_empty(); },
         [](output_test_stream& s, bool f) { return s.is_empty(f); }},
        {"check_length", [](output_test_stream& s) { return s.check_length(3); },
         [](output_test_stream& s, bool f) { return s.check_length(3, f); }},
        {"is_equal", [](output_test_stream& s) { return s.is_equal("abc"); },
         [](output_test_stream& s, bool f) { return s.is_equal("abc", f); }},
        {"match_pattern", [](output_test_stream& s) { return s.match_pattern(); },
         [](output_test_stream& s, bool f) { return s.match_pattern(f); }},
    };

    // The queries' own results are ignored, since only what remains in the stream matters here.
    // match_pattern has no file on these streams and fails, yet it has to follow the same flush
    // rule.
    for(query const& q : queries) {
        SCOPED_TRACE(q.name);
        {
            output_test_stream out;
            out << "abc";
            q.by_default(out);
            expect_passed(out.is_empty());
        }
        {
            output_test_stream out;
            out << "abc";
            q.with_flag(out, true);
            expect_passed(out.is_empty());
        }
        {
            output_test_stream out;
            out << "abc";
            // With the output kept, "de" is appended to "abc", and the later comparison sees
            // "abcde".
            q.with_flag(out, false);
            out << "de";
            expect_passed(out.is_equal("abcde"));
        }
    }

    output_test_stream out;
    out << "abc";
    expect_failed(out.is_equal("xyz", true), "Output content: \"abc\"");
    expect_passed(out.is_empty());
}

TEST(OutputStreamQueries, OutputAfterFlushStartsAfresh)
{
    output_test_stream out;
    out << "abcdef";
    // On this stream flush() discards what was printed, which the next check confirms without
    // flushing again.
    out.flush();
    expect_passed(out.is_empty(false));
    out << "xy";
    // is_equal flushes by default, so the "z" printed next stands alone and not as "xyz".
    expect_passed(out.is_equal("xy"));
    out << "z";
    expect_passed(out.is_equal("z"));
}

// ---------------------------------------------------------------------------
// Streams without a usable pattern file

TEST(OutputStreamPattern, NoFileNameIsAnIoFailureInBothModes)
{
    // true selects matching and false selects saving.
    for(bool const match_or_save : {true, false}) {
        output_test_stream out(orvex::unit_test::const_string(), match_or_save);
        // Nothing has been printed yet, and the I/O failure is still what gets reported, ahead of
        // any message about empty output.
        expect_failed(out.match_pattern(), "I/O failure");
        out << "abc";
        // This call keeps "abc" and the next one flushes it, so the final is_empty shows that a
        // failed call flushes as well.
        expect_failed(out.match_pattern(false), "I/O failure");
        expect_failed(out.match_pattern(), "I/O failure");
        expect_passed(out.is_empty());
    }
}

TEST(OutputStreamPattern, MissingFileIsAnIoFailureOnEveryCall)
{
    // The file is created only to be removed, which also clears one left behind by an earlier run.
    std::string const name = pattern_file("");
    std::remove(name.c_str());

    output_test_stream reading(name);
    for(int i = 0; i < 3; ++i) {
        reading << "abc";
        expect_failed(reading.match_pattern(), "I/O failure");
    }
    // The file's failure does not spread to the other queries: printing and comparing still work.
    reading << "abc";
    expect_passed(reading.is_equal("abc"));

    // Saving could create a missing file but not a missing directory, so this path cannot be
    // opened.
    output_test_stream writing("no_such_directory/" + name, false);
    writing << "abc";
    expect_failed(writing.match_pattern(), "I/O failure");
    expect_failed(writing.match_pattern(), "I/O failure");
}

TEST(OutputStreamPattern, DirectoryIsAnIoFailure)
{
    // On Linux a directory can be opened for reading and only the read itself fails, so a check of
    // the open alone would not notice it. The result of mkdir is ignored because the directory may
    // remain from an earlier run.
    std::string const name = "output_stream_directory.pattern";
    ::mkdir(name.c_str(), 0755);

    output_test_stream out(name);
    out << "abc";
    expect_failed(out.match_pattern(), "I/O failure");
    out << "abc";
    expect_failed(out.match_pattern(), "I/O failure");
}

TEST(OutputStreamPattern, FailedWriteIsAnIoFailure)
{
    // On Linux /dev/full opens normally and refuses every write for lack of space. File output is
    // buffered, so the error appears only if match_pattern pushes the data out before it reports.
    std::ifstream const full("/dev/full");
    if(!full.is_open())
        GTEST_SKIP() << "no /dev/full";

    output_test_stream out("/dev/full", false);
    out << "abc";
    expect_failed(out.match_pattern(), "I/O failure");
    out << "abc";
    expect_failed(out.match_pattern(), "I/O failure");
}

// ---------------------------------------------------------------------------
// Matching mode

// Nothing printed is no match for a file that goes on; it reads nothing, so
// the output that follows still matches. At the end of the file it passes.
TEST(OutputStreamPattern, EmptyOutputFailsWhileTheFileGoesOn)
{
    // The excerpt holds five of the seven characters. The first two calls consume none, "abcdef"
    // then consumes six, and "g" is what the next message shows.
    output_test_stream out(pattern_file("abcdefg"));
    expect_failed(out.match_pattern(), "Nothing was printed; the pattern file continues with \"abcde\"");
    expect_failed(out.match_pattern(false), "Nothing was printed; the pattern file continues with \"abcde\"");
    out << "abcdef";
    expect_passed(out.match_pattern());
    expect_failed(out.match_pattern(), "Nothing was printed; the pattern file continues with \"g\"");
    out << "g";
    expect_passed(out.match_pattern());
    expect_passed(out.match_pattern());
}

TEST(OutputStreamPattern, SuccessiveCallsReadForward)
{
    std::string const name = pattern_file("abcd");
    {
        output_test_stream out(name);
        out << "ab";
        expect_passed(out.match_pattern());
        out << "cd";
        expect_passed(out.match_pattern());
        // The file is used up now.
        out << "e";
        expect_failed(out.match_pattern(), mismatch(0, "e", ""));
    }
    {
        // Without the flush the second call compares all of abcd against the
        // remaining cd.
        output_test_stream out(name);
        // A second stream on the same file starts again at its beginning; read positions are not
        // shared.
        out << "ab";
        expect_passed(out.match_pattern(false));
        out << "cd";
        expect_failed(out.match_pattern(false), mismatch(0, "abcd", "cd"));
        expect_passed(out.is_equal("abcd"));
    }
}

TEST(OutputStreamPattern, CarriageReturnsAreInvisible)
{
    struct {
        char const* file;
        char const* output;
    } const cases[] = {
        {"line one\r\nline two\r\n", "line one\nline two\n"},
        {"\r\rab\r\r\r\ncd", "ab\ncd"},
        {"a\rb\rc", "abc"},
    };
    // The cases cover ordinary line ends, runs of carriage returns at the start and before a
    // newline, and returns with no newline near them. The extra "x" then proves that nothing
    // visible is left in the file.
    for(auto const& c : cases) {
        SCOPED_TRACE(c.file);
        output_test_stream out(pattern_file(c.file));
        out << c.output;
        expect_passed(out.match_pattern());
        out << "x";
        expect_failed(out.match_pattern(), mismatch(0, "x", ""));
    }
}

// After "ab" only the carriage return remains, and the report shows an empty excerpt for it.
TEST(OutputStreamPattern, CarriageReturnAtTheEndOfTheFileIsNoCharacter)
{
    output_test_stream out(pattern_file("ab\r"));
    out << "ab";
    expect_passed(out.match_pattern());
    out << "c";
    expect_failed(out.match_pattern(), mismatch(0, "c", ""));
}

// A mismatch reports the output and the file from the mismatch on, five
// characters at most, skips the file forward by the output's length (raw
// characters after the excerpt), and the next call goes on from there.
TEST(OutputStreamPattern, MismatchReportAndSkip)
{
    // The split literals mark where the skip should end; the compiler joins them. In "long tail
    // skipped" the mismatch is at 2, the excerpt takes five characters up to 7, and the remaining
    // three of the ten are skipped raw. The file's excerpt is no longer than the output's: in "one
    // character" it is "x", although NEXT follows.
    struct {
        char const* title;
        std::string file;
        std::string output;
        std::string message;
        std::string next_output; // matches what the file holds after the skip
    } const cases[] = {
        {"first character", "xbcdefgh" "NEXT", "abcdefgh", mismatch(0, "abcde", "xbcde"), "NEXT"},
        {"inside", "abcxefgh" "NEXT", "abcdefgh", mismatch(3, "defgh", "xefgh"), "NEXT"},
        {"last character", "abcx" "NEXT", "abcd", mismatch(3, "d", "x"), "NEXT"},
        {"one character", "xNEXT", "a", mismatch(0, "a", "x"), "NEXT"},
        {"long tail skipped", "abXdefghij" "NEXT", "abcdefghij", mismatch(2, "cdefg", "Xdefg"), "NEXT"},
        {"carriage returns in the excerpt", "aX\r\nYZWv" "NEXT", "ab\ncdev", mismatch(1, "b\ncde", "X\nYZW"), "NEXT"},
        // The skip counts the carriage return, so one character less of the
        // line is passed over than a match would have consumed.
        {"carriage return in the skipped stretch", "aXcdefg\r\nNEXT", "abcdefg\n", mismatch(1, "bcdef", "Xcdef"),
         "\nNEXT"},
    };
    for(auto const& c : cases) {
        SCOPED_TRACE(c.title);
        output_test_stream out(pattern_file(c.file));
        out << c.output;
        expect_failed(out.match_pattern(), c.message);
        out << c.next_output;
        expect_passed(out.match_pattern());
        // The file is used up by now, so any further output must fail; this catches a skip that
        // stopped too early.
        out << "x";
        EXPECT_FALSE(out.match_pattern().p_predicate_value);
    }
}

TEST(OutputStreamPattern, ExhaustedFileKeepsFailing)
{
    // In the last case the output has 12 characters. One matches and five go into the excerpt, so
    // six are left to skip while the file holds only "gh"; the skip must stop quietly there.
    struct {
        char const* title;
        std::string file;
        std::string output;
        std::string message;
    } const cases[] = {
        {"empty file", "", "abc", mismatch(0, "abc", "")},
        {"ends before the output", "ab", "abcd", mismatch(2, "cd", "")},
        {"ends inside the excerpt", "abxd", "abcdef", mismatch(2, "cdef", "xd")},
        {"ends inside the skipped stretch", "aXcdefgh", "abcdefghijkl", mismatch(1, "bcdef", "Xcdef")},
    };
    for(auto const& c : cases) {
        SCOPED_TRACE(c.title);
        output_test_stream out(pattern_file(c.file));
        out << c.output;
        expect_failed(out.match_pattern(), c.message);
        // Once at the end, the stream neither starts the file again nor turns to "I/O failure":
        // each call reports position 0 against nothing.
        out << "ab";
        expect_failed(out.match_pattern(), mismatch(0, "ab", ""));
        out << "c";
        expect_failed(out.match_pattern(), mismatch(0, "c", ""));
    }
}

TEST(OutputStreamPattern, FailedMatchFlushesOnlyWhenAsked)
{
    std::string const name = pattern_file("xyz");
    output_test_stream out(name);
    out << "abc";
    EXPECT_FALSE(out.match_pattern(false).p_predicate_value);
    expect_passed(out.is_equal("abc"));

    output_test_stream flushed(name);
    flushed << "abc";
    EXPECT_FALSE(flushed.match_pattern().p_predicate_value);
    expect_passed(flushed.is_empty());
}

// ---------------------------------------------------------------------------
// Saving mode

TEST(OutputStreamPattern, SavingWritesEachCallAtOnce)
{
    std::string const name = pattern_file("an older, longer pattern");
    // The length 8 is four letters, two line-end characters, a null and 0xff. The null would cut a
    // plain literal short, and 0xff equals the usual end-of-file value when held in a signed char.
    std::string const first("line\r\n\0\xff", 8);

    output_test_stream out(name, false);
    // Constructing a stream in saving mode already empties the file, before any call to
    // match_pattern.
    EXPECT_EQ(file_content(name), "");

    expect_passed(out.match_pattern());
    EXPECT_EQ(file_content(name), "");

    out << first;
    expect_passed(out.match_pattern());
    // The stream is still open while the file is read back, so the data must have reached the file
    // when match_pattern returned, not when the stream is destroyed.
    EXPECT_EQ(file_content(name), first);
    expect_passed(out.is_empty());

    // The unflushed "ab" is saved once by itself and again as part of "abcd", so the file gains
    // "ababcd".
    out << "ab";
    expect_passed(out.match_pattern(false));
    out << "cd";
    expect_passed(out.match_pattern());
    EXPECT_EQ(file_content(name), first + "ab" + "abcd");
}

TEST(OutputStreamPattern, SuccessiveSavesMakeOneFile)
{
    std::string const name = pattern_file("");
    output_test_stream out(name, false);
    out << "ab";
    expect_passed(out.match_pattern());
    out << "cd";
    expect_passed(out.match_pattern());
    EXPECT_EQ(file_content(name), "abcd");
}

// What one run saves, the next run of the same checks matches; a changed
// output then fails.
TEST(OutputStreamPattern, SavedPatternIsMatchedLater)
{
    std::string const name = pattern_file("");
    // The stream is local to the lambda, so each run closes the file on return and the next one
    // starts it from the beginning.
    auto run = [&name](bool match_or_save, std::string const& last_line) {
        output_test_stream out(name, match_or_save);
        std::vector<bool> results;
        out << "header\n";
        results.push_back(static_cast<bool>(out.match_pattern()));
        out << "row 1\nrow 2\n";
        results.push_back(static_cast<bool>(out.match_pattern()));
        out << last_line;
        results.push_back(static_cast<bool>(out.match_pattern()));
        return results;
    };

    std::vector<bool> const all_passed(3, true);
    // The saving run has to come first, because the matching runs below read the file it writes.
    EXPECT_EQ(run(false, "end\n"), all_passed);
    EXPECT_EQ(file_content(name), "header\nrow 1\nrow 2\nend\n");
    EXPECT_EQ(run(true, "end\n"), all_passed);
    // Only the last step differs, so the two steps before it must still pass.
    EXPECT_EQ(run(true, "End\n"), (std::vector<bool>{true, true, false}));
}
