// A section filter leaves out the sections it rejects, at any depth: here
// every section whose name starts with "slow".
#include <orvex/test/unit_test.hpp>

#include <iostream>

namespace {

bool not_slow(orvex::unit_test::test_unit const&)
{
    orvex::unit_test::const_string const name
        = orvex::unit_test::section_name(orvex::unit_test::section_depth() - 1);
    return name.substr(0, 4) != orvex::unit_test::const_string("slow");
}

bool const filter_set = (orvex::unit_test::set_section_filter(&not_slow), true);

} // namespace

ORVEX_TEST(filtered)
{
    ORVEX_SECTION("fast") {
        std::cout << "fast\n";
    }
    ORVEX_SECTION("slow network") {
        ORVEX_CHECK(false);
    }
    ORVEX_SECTION("also fast") {
        ORVEX_SECTION("slow inside") {
            ORVEX_CHECK(false);
        }
        std::cout << "also fast\n";
    }
}
