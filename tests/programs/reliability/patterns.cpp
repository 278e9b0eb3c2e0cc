// match_pattern() against a pattern file when the code under test prints
// nothing, or only the start of the pattern: both fail.
#include <orvex/test/output_test_stream.hpp>
#include <orvex/test/unit_test.hpp>

#include <fstream>

using orvex::test_tools::output_test_stream;

namespace {

char const* const pattern = "patterns.pattern";

bool write_pattern()
{
    std::ofstream(pattern) << "Hello, world!\nHello, Ann!\n";
    return true;
}

} // namespace

ORVEX_TEST(prints_nothing)
{
    ORVEX_REQUIRE(write_pattern());
    output_test_stream out(pattern);
    ORVEX_CHECK(out.match_pattern());
}

ORVEX_TEST(prints_the_start)
{
    ORVEX_REQUIRE(write_pattern());
    output_test_stream out(pattern);
    out << "Hello, world!\n";
    ORVEX_CHECK(out.match_pattern());
}

ORVEX_TEST(prints_all)
{
    ORVEX_REQUIRE(write_pattern());
    output_test_stream out(pattern);
    out << "Hello, world!\n";
    ORVEX_CHECK(out.match_pattern());
    out << "Hello, Ann!\n";
    ORVEX_CHECK(out.match_pattern());
    ORVEX_CHECK(out.match_pattern());
}

// A test case ended by a failed requirement reports that alone.
ORVEX_TEST(ends_early)
{
    ORVEX_REQUIRE(write_pattern());
    output_test_stream out(pattern);
    out << "Hello, world!\n";
    ORVEX_CHECK(out.match_pattern());
    ORVEX_REQUIRE_MESSAGE(false, "gives up");
}
