// Test cases that leave the standard streams in every state a log or report
// could trip over: a captured buffer that no longer exists, a digit-grouping
// locale, a fill character and width, an error state, a null buffer. The
// cases after them fail checks, which must reach the log and the report as
// always. The mode (first argument) chooses what the first case does.
#include <orvex/test/unit_test.hpp>

#include <iostream>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string mode;

// Groups every digit and separates the groups with a double quote, the
// worst a locale can do to a number in XML.
struct quote_grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '"'; }
    std::string do_grouping() const override { return "\1"; }
};


} // namespace

int test_main(int argc, char* argv[])
{
    mode = argc > 1 ? argv[1] : "";
    if(mode == "capture") {
        // The usual capture idiom, left unrestored by an exception.
        std::unique_ptr<std::ostringstream> captured(new std::ostringstream);
        std::cout.rdbuf(captured->rdbuf());
        std::cout << "captured text";
        throw std::runtime_error("thrown while capturing");
    }
    if(mode == "locale") {
        std::locale const grouping(std::locale::classic(), new quote_grouping);
        std::cout.imbue(grouping);
        std::cerr.imbue(grouping);
        std::locale::global(grouping);
    } else if(mode == "fill") {
        std::cerr.fill('#');
        std::cerr.width(12);
        std::cout.fill('#');
        std::cout.width(12);
    } else if(mode == "badbit") {
        std::cout.setstate(std::ios_base::badbit);
        std::cerr.setstate(std::ios_base::badbit);
    } else if(mode == "null_buffer") {
        std::cout.rdbuf(nullptr);
        std::cerr.rdbuf(nullptr);
    }
    return 0;
}

// Twelve checks, eleven passing: counts of two digits.
ORVEX_TEST(many_checks)
{
    for(int i = 0; i < 11; ++i)
        ORVEX_CHECK(i >= 0);
    ORVEX_CHECK_EQUAL(12345, 54321);
}

ORVEX_TEST(fails_too)
{
    ORVEX_ERROR("still reported");
}
