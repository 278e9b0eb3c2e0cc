// Checking printed output against a pattern file.
//
// The expected output lives in a file next to the test instead of in the
// source. Run the program once with --save_pattern=yes: every match_pattern
// call then writes what was printed into the file. Later runs without it
// compare what is printed with the file, piece by piece, and fail on the
// first difference with the position and the text around it.
//
//   pattern_round_trip --save_pattern=yes   # writes pattern_round_trip.pattern
//   pattern_round_trip                      # checks against it
//
// An argument names another pattern file.
#include <orvex/test/unit_test.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct item {
    std::string name;
    int quantity;
};

// The component under test: prints an inventory, one line per item, and
// the total.
void print_inventory(std::ostream& out, std::vector<item> const& items)
{
    int total = 0;
    for(item const& i : items) {
        out << i.name << ": " << i.quantity << '\n';
        total += i.quantity;
    }
    out << "total: " << total << '\n';
}

} // namespace

int test_main(int argc, char* argv[])
{
    using orvex::test_tools::output_test_stream;

    // The stream does not read the parameter itself: the test chooses the
    // mode, saving when asked to, matching otherwise.
    bool const match = !orvex::unit_test::runtime_config::save_pattern();
    output_test_stream output(argc > 1 ? argv[1] : "pattern_round_trip.pattern", match);

    // Each call matches (or saves) what was printed since the previous one.
    print_inventory(output, {{"apples", 3}, {"pears", 5}});
    ORVEX_CHECK(output.match_pattern());

    print_inventory(output, {});
    ORVEX_CHECK(output.match_pattern());

    // The other queries need no pattern file.
    output << "done";
    ORVEX_CHECK(output.is_equal("done"));
    ORVEX_CHECK(output.is_empty());

    return 0;
}
