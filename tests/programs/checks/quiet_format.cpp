// A passing check whose entry the log does not show still restores the log
// stream's format state, as every log entry does: the test changes the
// format of std::cout, the log stream, between checks and prints after each.
#include <orvex/test.hpp>

#include <iomanip>
#include <iostream>

namespace {

void print_sample(char const* after)
{
    std::cout << after << ": [" << 255 << "] [" << 3.14159265 << "]\n";
}

void change_format()
{
    std::cout << std::hex << std::showbase << std::setprecision(3) << std::setw(12) << std::left;
}

} // namespace

ORVEX_TEST(restored_by_passing_checks)
{
    change_format();
    print_sample("changed");
    change_format();
    ORVEX_CHECK(true);
    print_sample("plain check");
    change_format();
    ORVEX_CHECK_EQUAL(1, 1);
    print_sample("equality check");
    change_format();
    ORVEX_CHECK_CLOSE(1.0, 1.0, 0.1);
    print_sample("close check");
}
