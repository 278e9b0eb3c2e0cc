// match_pattern() against a pattern file when the code under test prints
// nothing, or only the start of the pattern: both fail.
#include <orvex/test/output_test_stream.hpp>
#include <orvex/test/unit_test.hpp>

#include <fstream>

using orvex::test_tools::output_test_stream;

namespace {

char const* write_pattern()
{
    char const* const name = "patterns.pattern";
    std::ofstream(name) << "Hello, world!\nHello, Ann!\n";
    return name;
}

// A stream matching against a freshly written pattern file.
struct greeting_pattern {
    greeting_pattern() : out(write_pattern()) {}
    output_test_stream out;
};

} // namespace

ORVEX_FIXTURE_TEST(prints_nothing, greeting_pattern)
{
    ORVEX_CHECK(out.match_pattern());
}

ORVEX_FIXTURE_TEST(prints_the_start, greeting_pattern)
{
    out << "Hello, world!\n";
    ORVEX_CHECK(out.match_pattern());
}

ORVEX_FIXTURE_TEST(prints_all, greeting_pattern)
{
    out << "Hello, world!\n";
    ORVEX_CHECK(out.match_pattern());
    out << "Hello, Ann!\n";
    ORVEX_CHECK(out.match_pattern());
    ORVEX_CHECK(out.match_pattern());
}

// A test case ended by a failed requirement reports that alone.
ORVEX_FIXTURE_TEST(ends_early, greeting_pattern)
{
    out << "Hello, world!\n";
    ORVEX_CHECK(out.match_pattern());
    ORVEX_REQUIRE_MESSAGE(false, "gives up");
}
