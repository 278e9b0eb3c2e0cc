// Output checked against a pattern file, named by the first argument.
// With --save_pattern=yes the run writes the file instead.
#include <orvex/test/unit_test.hpp>

#include <ostream>

using orvex::test_tools::output_test_stream;
using orvex::unit_test::runtime_config::save_pattern;

void greet(std::ostream& out, char const* name)
{
    out << "Hello, " << name << "!\n";
}

int test_main(int argc, char* argv[])
{
    ORVEX_REQUIRE_MESSAGE(argc == 2, "usage: pattern <pattern file>");

    output_test_stream out(argv[1], !save_pattern());
    greet(out, "world");
    ORVEX_CHECK(out.match_pattern()); // the first stretch of the file
    greet(out, "Ann");
    ORVEX_CHECK(out.match_pattern()); // the next one
    return 0;
}
