// The output test stream: what the code under test printed, checked.
#include <orvex/test/unit_test.hpp>

#include <ostream>

using orvex::test_tools::output_test_stream;

// The code under test prints to the stream it is given.
void greet(std::ostream& out, char const* name)
{
    out << "Hello, " << name << "!\n";
}

ORVEX_TEST(queries)
{
    output_test_stream out;
    ORVEX_CHECK(out.is_empty());

    greet(out, "world");
    // Each query forgets the output it looked at, unless told otherwise.
    ORVEX_CHECK(out.is_equal("Hello, world!\n"));

    greet(out, "you");
    ORVEX_CHECK(out.check_length(12, false)); // keeps the output
    ORVEX_CHECK(out.is_equal("Hello, you!"));
}
