// The two log formats called directly: every text of the human-readable
// form, every element of the XML form, and the XML escaping routines.
#include <orvex/test/framework.hpp>
#include <orvex/test/output/compiler_log_formatter.hpp>
#include <orvex/test/output/xml_log_formatter.hpp>
#include <orvex/test/unit_test_log_formatter.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/xml_printer.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>

namespace {

using namespace orvex::unit_test;
using output::compiler_log_formatter;
using output::xml_log_formatter;

typedef unit_test_log_formatter ulf;

// Runs body as the running test case named name; the formatters read that
// name from the framework.
void in_test_case(char const* name, std::function<void()> const& body)
{
    // The wrapper lambda holds body by reference. This is sound because framework::run executes
    // the case before returning: callers read the strings their body filled right after this call.
    test_case* tc = make_test_case(callback0<ut_detail::unused>([body] { body(); }), name);
    framework::run(tc);
}

test_case& a_case(char const* name)
{
    // The body is empty because these cases are not run; formatter calls that receive the unit as
    // an argument need only its name and kind.
    return *make_test_case(callback0<ut_detail::unused>([] {}), name);
}

test_suite& a_suite(char const* name)
{
    return *new test_suite(name);
}

log_entry_data entry_at(char const* file, std::size_t line)
{
    // Only the file and line are set here, since the entry type is passed separately to
    // log_entry_start.
    log_entry_data d;
    d.m_file = file;
    d.m_line = line;
    return d;
}

log_checkpoint_data checkpoint_at(char const* file, std::size_t line, char const* message)
{
    log_checkpoint_data cp;
    cp.m_file = file;
    cp.m_line = line;
    cp.m_message = message;
    return cp;
}

// Counts flushes, so that "end of line" can be told from a bare newline.
class flush_counting_buf : public std::stringbuf {
public:
    int flushes = 0;

protected:
    // std::ostream::flush reaches this override through pubsync, and std::endl is a newline
    // followed by a flush. A line ended with std::endl therefore raises the counter by one, while
    // a plain '\n' leaves it unchanged although the text is identical.
    int sync() override
    {
        ++flushes;
        return std::stringbuf::sync();
    }
};

// ---------------------------------------------------------------------------
// Human-readable format

TEST(CompilerLogFormatter, RunHeaderNamesTheAmountOfTestCases)
{
    struct row {
        counter_t amount;
        char const* text;
    };
    row const rows[] = {
        {0, ""},
        {1, "Running 1 test case...\n"},
        {2, "Running 2 test cases...\n"},
        {10, "Running 10 test cases...\n"},
    };
    for(row const& r : rows) {
        flush_counting_buf buf;
        std::ostream out(&buf);
        compiler_log_formatter f;
        // An amount of 0 suppresses the header completely, 1 takes the singular "case" and larger
        // amounts take the plural. log_finish adds nothing, so the expected text comes from
        // log_start alone.
        f.log_start(out, r.amount);
        f.log_finish(out);
        EXPECT_EQ(buf.str(), r.text) << r.amount;
        EXPECT_EQ(buf.flushes, 0) << "the header is not flushed";
    }
}

TEST(CompilerLogFormatter, TestingTimeInMillisecondsOrMicroseconds)
{
    struct row {
        unsigned long elapsed;
        char const* tail;
    };
    // The elapsed value is in microseconds. Zero prints no time at all, an exact multiple of 1000
    // is divided and shown as ms, and anything else stays in mks. So 2000 becomes 2ms, but 2500 is
    // printed as 2500mks because 2500 / 1000 would lose the remainder.
    row const rows[] = {
        {0, ""},
        {1, "; testing time: 1mks"},
        {999, "; testing time: 999mks"},
        {1000, "; testing time: 1ms"},
        {1001, "; testing time: 1001mks"},
        {2000, "; testing time: 2ms"},
        {2500, "; testing time: 2500mks"},
        {123456000, "; testing time: 123456ms"},
    };
    test_case& tc = a_case("timed");
    for(row const& r : rows) {
        std::ostringstream out;
        // The test_unit_start call is left out: the finish line is built from the unit and the
        // elapsed time passed here, not from an earlier start.
        compiler_log_formatter().test_unit_finish(out, tc, r.elapsed);
        EXPECT_EQ(out.str(), std::string("Leaving test case \"timed\"") + r.tail + "\n") << r.elapsed;
    }
}

TEST(CompilerLogFormatter, TestUnitLinesEndWithAFlush)
{
    test_case& tc = a_case("t");
    test_suite& ts = a_suite("s");
    compiler_log_formatter f;

    // The buffer must be declared before the stream that points to it, so that it also outlives
    // that stream.
    flush_counting_buf buf;
    std::ostream out(&buf);
    f.test_unit_start(out, ts);
    f.test_unit_start(out, tc);
    f.test_unit_skipped(out, tc);
    f.test_unit_skipped(out, ts);
    f.test_unit_finish(out, tc, 0);
    // 3000 divides evenly by 1000 and gives "3ms", so suites report time by the same rule as
    // cases. The finish with 0 just above leaves the time out.
    f.test_unit_finish(out, ts, 3000);

    EXPECT_EQ(buf.str(), "Entering test suite \"s\"\n"
                         "Entering test case \"t\"\n"
                         "Test case \"t\"is skipped\n"
                         "Test suite \"s\"is skipped\n"
                         "Leaving test case \"t\"\n"
                         "Leaving test suite \"s\"; testing time: 3ms\n");
    // Six calls were made and each ends its line with one flush, so a line is already out before
    // the next unit begins.
    EXPECT_EQ(buf.flushes, 6);
}

TEST(CompilerLogFormatter, BuildInformation)
{
    flush_counting_buf buf;
    std::ostream out(&buf);
    compiler_log_formatter().log_build_info(out);

    // The values depend on the build machine, so only their shape is checked. Each [^\n] class
    // keeps a field on its own line, and regex_match must consume the whole buffer, so a missing,
    // extra or reordered line fails.
    std::regex const shape("Platform: [^\n]+\n"
                           "Compiler: [^\n]+ version [0-9][^\n]*\n"
                           "STL     : [^\n]+ version [0-9]+[^\n]*\n"
                           "Orvex   : [0-9]+\\.[0-9]+\\.[0-9]+\n");
    EXPECT_TRUE(std::regex_match(buf.str(), shape)) << buf.str();
    // Four lines share a single flush, so the first three end in bare newlines.
    EXPECT_EQ(buf.flushes, 1);
}

TEST(CompilerLogFormatter, UncaughtFailureLines)
{
    // These are declared outside the body because the streams inside it are gone by the time the
    // checks run.
    std::string bare, with_text, with_checkpoint;
    in_test_case("victim", [&] {
        compiler_log_formatter f;
        std::ostringstream o1, o2, o3;
        // Two defaults are exercised at once: an empty text is replaced by the general "uncaught
        // exception, system error or abort requested" sentence, and a default-constructed
        // checkpoint produces no "last checkpoint" line.
        f.log_exception(o1, log_checkpoint_data(), "");
        f.log_exception(o2, log_checkpoint_data(), "std::runtime_error: boom");
        // A filled checkpoint adds a second line with its own location. The first line still says
        // "unknown location(0)", because the checkpoint tells where the run last was, not where
        // the failure happened.
        f.log_exception(o3, checkpoint_at("dir/cp.cpp", 42, "reading input"), "signal: memory access violation");
        bare = o1.str();
        with_text = o2.str();
        with_checkpoint = o3.str();
    });

    EXPECT_EQ(bare, "unknown location(0): fatal error in \"victim\": "
                    "uncaught exception, system error or abort requested\n");
    EXPECT_EQ(with_text, "unknown location(0): fatal error in \"victim\": std::runtime_error: boom\n");
    EXPECT_EQ(with_checkpoint, "unknown location(0): fatal error in \"victim\": signal: memory access violation\n"
                               "dir/cp.cpp(42): last checkpoint: reading input\n");
}

TEST(CompilerLogFormatter, EntryPrefixesByType)
{
    struct row {
        ulf::log_entry_types let;
        char const* text;
    };
    // A message has neither location nor label. Info has a location but no test case name, while
    // warning, error and fatal error also name the running case.
    row const rows[] = {
        {ulf::ORVEX_UTL_ET_INFO, "src/f.cpp(3): info: ab\n"},
        {ulf::ORVEX_UTL_ET_MESSAGE, "ab\n"},
        {ulf::ORVEX_UTL_ET_WARNING, "src/f.cpp(3): warning in \"running one\": ab\n"},
        {ulf::ORVEX_UTL_ET_ERROR, "src/f.cpp(3): error in \"running one\": ab\n"},
        {ulf::ORVEX_UTL_ET_FATAL_ERROR, "src/f.cpp(3): fatal error in \"running one\": ab\n"},
    };
    for(row const& r : rows) {
        std::string written;
        // Each row gets its own run because the warning and error prefixes take the case name from
        // the framework while the case is running.
        in_test_case("running one", [&] {
            compiler_log_formatter f;
            std::ostringstream out;
            f.log_entry_start(out, entry_at("src/f.cpp", 3), r.let);
            // Values are joined without a separator, so "a" and "b" give "ab". The newline comes
            // from log_entry_finish, which must therefore follow the last value.
            f.log_entry_value(out, "a");
            f.log_entry_value(out, "b");
            f.log_entry_finish(out);
            written = out.str();
        });
        EXPECT_EQ(written, r.text) << r.let;
    }
}

// Every location goes through print_prefix.
class bracket_prefix_formatter : public compiler_log_formatter {
protected:
    void print_prefix(std::ostream& output, const_string file, std::size_t line) override
    {
        // The string is built from pointer and length, so it does not rely on const_string being
        // null-terminated. The closing "] " stands in for the default "(line): " ending, and the
        // label follows directly.
        output << '[' << std::string(file.begin(), file.size()) << ' ' << line << "] ";
    }
};

TEST(CompilerLogFormatter, DerivedPrefixChangesEveryLocation)
{
    std::string written;
    in_test_case("p", [&] {
        bracket_prefix_formatter f;
        std::ostringstream out;
        f.log_entry_start(out, entry_at("e.cpp", 5), ulf::ORVEX_UTL_ET_ERROR);
        f.log_entry_value(out, "x");
        f.log_entry_finish(out);
        f.log_entry_start(out, entry_at("i.cpp", 6), ulf::ORVEX_UTL_ET_INFO);
        // Finishing without any value is allowed: the line is just the prefix, "info: " and the
        // newline.
        f.log_entry_finish(out);
        f.log_exception(out, checkpoint_at("c.cpp", 7, "cp"), "y");
        written = out.str();
    });
    EXPECT_EQ(written, "[e.cpp 5] error in \"p\": x\n"
                       "[i.cpp 6] info: \n"
                       "[unknown location 0] fatal error in \"p\": y\n"
                       "[c.cpp 7] last checkpoint: cp\n");
}

TEST(CompilerLogFormatter, TextIsWrittenUnescaped)
{
    std::string written;
    in_test_case("a<b>&\"c\"", [&] {
        compiler_log_formatter f;
        std::ostringstream out;
        f.log_entry_start(out, entry_at("q&.cpp", 1), ulf::ORVEX_UTL_ET_ERROR);
        // The hex escape must stay last in the literal, since a following hex digit would be read
        // as part of it. The tab and the control byte are expected to come through unchanged, as
        // are the markup characters.
        f.log_entry_value(out, "'<x>'\t\x01");
        f.log_entry_finish(out);
        written = out.str();
    });
    EXPECT_EQ(written, "q&.cpp(1): error in \"a<b>&\"c\"\": '<x>'\t\x01\n");
}

// ---------------------------------------------------------------------------
// XML format

TEST(XmlLogFormatter, OneTestLogElementWithoutNewlines)
{
    // The amount of test cases leaves no trace in the XML form, so all three values give the same
    // empty element.
    for(counter_t amount : {0ul, 1ul, 7ul}) {
        std::ostringstream out;
        xml_log_formatter f;
        f.log_start(out, amount);
        f.log_finish(out);
        EXPECT_EQ(out.str(), "<TestLog></TestLog>");
    }
}

TEST(XmlLogFormatter, BuildInformationIsOneEmptyElement)
{
    std::ostringstream out;
    xml_log_formatter().log_build_info(out);
    // The classes exclude quotes, '<', '&' and newlines, so a value that closed its attribute
    // early or needed escaping would not match.
    std::regex const shape("<BuildInfo platform=\"[^\"<&\n]+\" compiler=\"[^\"<&\n]+ version [0-9][^\"<&\n]*\""
                           " stl=\"[^\"<&\n]+ version [0-9][^\"<&\n]*\" orvex=\"[0-9]+\\.[0-9]+\\.[0-9]+\"/>");
    EXPECT_TRUE(std::regex_match(out.str(), shape)) << out.str();
}

TEST(XmlLogFormatter, BuildTextsAreTheHumanReadableOnes)
{
    std::ostringstream text;
    compiler_log_formatter().log_build_info(text);
    std::ostringstream xml;
    xml_log_formatter().log_build_info(xml);

    std::smatch t, x;
    // std::smatch keeps iterators into the searched string, so both texts need named strings that
    // live as long as the matches.
    std::string const ts = text.str(), xs = xml.str();
    // A dot does not match a newline here, which confines each group to its line. ASSERT is used
    // because the groups read below exist only after a successful match.
    ASSERT_TRUE(std::regex_match(ts, t, std::regex("Platform: (.*)\nCompiler: (.*)\nSTL     : (.*)\nOrvex   : (.*)\n")));
    ASSERT_TRUE(std::regex_match(
        xs, x, std::regex("<BuildInfo platform=\"(.*)\" compiler=\"(.*)\" stl=\"(.*)\" orvex=\"(.*)\"/>")));
    // Group 0 is the whole match, so the four values, platform, compiler, stl and orvex, sit at 1
    // to 4 in both patterns. Plain equality works as long as none of them contains a character
    // that XML escaping changes.
    for(std::size_t i = 1; i <= 4; ++i)
        EXPECT_EQ(t[i].str(), x[i].str());
}

TEST(XmlLogFormatter, TestUnitElements)
{
    test_case& tc = a_case("case <1> & \"q\" 'a'");
    test_suite& ts = a_suite("suite&");
    xml_log_formatter f;
    std::ostringstream out;

    f.test_unit_start(out, ts);
    f.test_unit_start(out, tc);
    // In contrast to the human-readable form, a case with zero elapsed time still gets a
    // TestingTime element.
    f.test_unit_finish(out, tc, 0);
    // A skipped unit is one self-closed element, so it needs no start or finish call around it.
    f.test_unit_skipped(out, tc);
    f.test_unit_skipped(out, ts);
    // The 5000 does not appear in the output: a suite's finish writes only the end tag, and the
    // time is reported for cases alone.
    f.test_unit_finish(out, ts, 5000);

    EXPECT_EQ(out.str(), "<TestSuite name=\"suite&amp;\">"
                         "<TestCase name=\"case &lt;1&gt; &amp; &quot;q&quot; &apos;a&apos;\">"
                         "<TestingTime>0</TestingTime></TestCase>"
                         "<TestCase name=\"case &lt;1&gt; &amp; &quot;q&quot; &apos;a&apos;\" skipped=\"yes\"/>"
                         "<TestSuite name=\"suite&amp;\" skipped=\"yes\"/>"
                         "</TestSuite>");
}

TEST(XmlLogFormatter, TestingTimeIsPlainMicroseconds)
{
    test_case& tc = a_case("t");
    // 1000 and 1001 lie on either side of the ms rule of the other format and must both stay
    // unconverted. 4294967295 is the largest value of a 32-bit unsigned long, so the row holds on
    // platforms where the type is that narrow.
    for(unsigned long elapsed : {1ul, 1000ul, 1001ul, 4294967295ul}) {
        std::ostringstream out;
        xml_log_formatter().test_unit_finish(out, tc, elapsed);
        EXPECT_EQ(out.str(), "<TestingTime>" + std::to_string(elapsed) + "</TestingTime></TestCase>");
    }
}

TEST(XmlLogFormatter, ExceptionElement)
{
    std::string bare, full;
    in_test_case("x<y", [&] {
        xml_log_formatter f;
        std::ostringstream o1, o2;
        // An empty text gives an element without content here; the fallback sentence belongs to
        // the human-readable form only.
        f.log_exception(o1, log_checkpoint_data(), "");
        // The checkpoint element is nested inside Exception, after the text. Special characters
        // are placed in the case name, file, message and text so that a missed escape in any of
        // the four shows up.
        f.log_exception(o2, checkpoint_at("d/c&.cpp", 12, "step 'two' <b>"), "std::runtime_error: a&b");
        bare = o1.str();
        full = o2.str();
    });
    EXPECT_EQ(bare, "<Exception name=\"x&lt;y\"></Exception>");
    EXPECT_EQ(full, "<Exception name=\"x&lt;y\">std::runtime_error: a&amp;b"
                    "<LastCheckpoint file=\"d/c&amp;.cpp\" line=\"12\">step &apos;two&apos; &lt;b&gt;</LastCheckpoint>"
                    "</Exception>");
}

TEST(XmlLogFormatter, EntryElementsByType)
{
    struct row {
        ulf::log_entry_types let;
        char const* tag;
    };
    row const rows[] = {
        {ulf::ORVEX_UTL_ET_INFO, "Info"},         {ulf::ORVEX_UTL_ET_MESSAGE, "Message"},
        {ulf::ORVEX_UTL_ET_WARNING, "Warning"},   {ulf::ORVEX_UTL_ET_ERROR, "Error"},
        {ulf::ORVEX_UTL_ET_FATAL_ERROR, "FatalError"},
    };
    // One formatter for all: the element name is taken at each entry start.
    xml_log_formatter f;
    for(row const& r : rows) {
        std::ostringstream out;
        // No test case is running here, since the entry elements carry only the file and line. The
        // quote in the file name would end the attribute early if it were not escaped.
        f.log_entry_start(out, entry_at("dir/a\"b.cpp", 77), r.let);
        f.log_entry_value(out, "check ");
        f.log_entry_value(out, "x < 'y'\tz\n");
        // This call receives no entry type, so the formatter must remember the element name from
        // log_entry_start to write the matching end tag.
        f.log_entry_finish(out);
        std::string const tag = r.tag;
        EXPECT_EQ(out.str(), "<" + tag + " file=\"dir/a&quot;b.cpp\" line=\"77\">check x &lt; &apos;y&apos;\tz\n</" +
                                 tag + ">");
    }
}

// ---------------------------------------------------------------------------
// Escaping

std::string escaped(std::string const& in)
{
    std::ostringstream out;
    // The argument's type matters: a std::string is escaped, whereas a string literal passed
    // directly would be written as it is.
    print_escaped(out, in);
    return out.str();
}

TEST(PrintEscaped, MarkupWhitespaceAndValidUtf8)
{
    struct row {
        std::string in;
        std::string out;
    };
    // The five markup characters become entities. Tab, newline and carriage return are the control
    // characters below 0x20 that XML 1.0 permits, so they pass through. Valid UTF-8 is copied byte
    // for byte, with rows at the edges of the permitted ranges.
    row const rows[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"<>&'\"", "&lt;&gt;&amp;&apos;&quot;"},
        {"a<b", "a&lt;b"},
        {"tab\tnewline\ncr\r", "tab\tnewline\ncr\r"},
        {"\x7F", "\x7F"},                              // DEL is an XML 1.0 character
        {"caf\xC3\xA9", "caf\xC3\xA9"},                // U+00E9
        {"\xC2\x80", "\xC2\x80"},                      // U+0080, first two-byte character
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},              // U+20AC
        {"\xED\x9F\xBF", "\xED\x9F\xBF"},              // U+D7FF, before the surrogates
        {"\xEE\x80\x80", "\xEE\x80\x80"},              // U+E000, after them
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},              // U+FFFD
        {"\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},      // U+10000
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},      // U+1F600
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},      // U+10FFFF, the last one
        {"\\x41", "\\x41"},                            // a backslash is an ordinary character
    };
    for(row const& r : rows)
        EXPECT_EQ(escaped(r.in), r.out) << r.in;
}

TEST(PrintEscaped, BytesXmlCannotCarryBecomeHexText)
{
    struct row {
        std::string in;
        std::string out;
    };
    // A bad sequence is turned into text one byte at a time, as \x and two uppercase hex digits,
    // and reading resumes at the next byte. For E2 82 3C the lead byte expects two continuation
    // bytes but meets '<', which gives \xE2, \x82 and then the usual &lt;. The NUL row passes an
    // explicit length because a plain literal would end at the NUL and test an empty string.
    row const rows[] = {
        {std::string("\0", 1), "\\x00"},
        {"\x01", "\\x01"},
        {"\x08\x0B\x0C", "\\x08\\x0B\\x0C"},
        {"\x1B[31m", "\\x1B[31m"},
        {"\x1F", "\\x1F"},
        {"a\x01<b", "a\\x01&lt;b"},
        {"\x80", "\\x80"},                                  // lone continuation byte
        {"\xBF", "\\xBF"},
        {"\xFE\xFF", "\\xFE\\xFF"},
        {"\xC3", "\\xC3"},                                  // cut short at the end
        {"\xC3(", "\\xC3("},                                // cut short by an ASCII byte
        {"\xE2\x82x", "\\xE2\\x82x"},
        {"\xE2\x82<", "\\xE2\\x82&lt;"},
        {"\xF0\x9F\x98", "\\xF0\\x9F\\x98"},
        {"\xC0\xAF", "\\xC0\\xAF"},                         // overlong forms
        {"\xC1\xBF", "\\xC1\\xBF"},
        {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        {"\xF0\x82\x82\xAC", "\\xF0\\x82\\x82\\xAC"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                // surrogates
        {"\xED\xBF\xBF", "\\xED\\xBF\\xBF"},
        {"\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},                // U+FFFE
        {"\xEF\xBF\xBF", "\\xEF\\xBF\\xBF"},                // U+FFFF
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},       // past U+10FFFF
        {"\xF5\x80\x80\x80", "\\xF5\\x80\\x80\\x80"},
        {"\xC3\xA9\xA9", "\xC3\xA9\\xA9"},                  // a valid character, then a stray byte
        {"\xE2\xC3\xA9", "\\xE2\xC3\xA9"},                  // a broken lead, then a valid character
    };
    for(row const& r : rows)
        EXPECT_EQ(escaped(r.in), r.out) << r.in;
}

TEST(PrintEscaped, BothStringFormsAgree)
{
    // The 'y' can follow \xFF directly because it is not a hex digit and so ends the escape.
    std::string const text = "x&\x02\xFFy";
    std::ostringstream a, b;
    print_escaped(a, text);
    print_escaped(b, const_string(text));
    EXPECT_EQ(a.str(), "x&amp;\\x02\\xFFy");
    EXPECT_EQ(b.str(), a.str());
}

TEST(PrintEscaped, LiteralsAndNumbersAreNotEscaped)
{
    std::ostringstream out;
    // Literals serve as the markup itself, so they must pass unescaped. The two numbers follow
    // without a separator, which is why 42 and 7 read as "427".
    print_escaped(out, "a<b&");
    print_escaped(out, 42);
    print_escaped(out, 7ul);
    EXPECT_EQ(out.str(), "a<b&427");
}

TEST(XmlPrinters, AttributeValuesAreFramedAndEscaped)
{
    std::ostringstream out;
    // attr_value() writes the equals sign and opening quote, takes exactly one value and adds the
    // closing quote. The stream is then an ordinary one again, which is why the final "/>" lands
    // outside the quotes. As with print_escaped, the literal "lit<" keeps its '<'.
    out << " a" << attr_value() << std::string("<&>") << " b" << attr_value() << const_string("'\"") << " c"
        << attr_value() << 12u << " d" << attr_value() << "lit<" << "/>";
    EXPECT_EQ(out.str(), " a=\"&lt;&amp;&gt;\" b=\"&apos;&quot;\" c=\"12\" d=\"lit<\"/>");
}

TEST(XmlPrinters, CharacterDataIsEscaped)
{
    std::ostringstream out;
    // pcdata() escapes the next value but adds no framing of its own; the angle brackets around it
    // are written by the test to mark where the data begins and ends.
    out << '<' << pcdata() << const_string("1 < 2 & 'x'\x03") << '>';
    EXPECT_EQ(out.str(), "<1 &lt; 2 &amp; &apos;x&apos;\\x03>");
}

} // namespace
