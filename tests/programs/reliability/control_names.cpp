// A suite, a case and a section whose names hold every control character,
// and a failure inside the section: every output must give the names back
// (read_back_names.py reads them).
#include <orvex/test/unit_test.hpp>

#include <string>

using namespace orvex::unit_test;

namespace {

std::string every_control(char const* start)
{
    std::string name = start;
    for(int c = 1; c < 0x20; ++c)
        name += static_cast<char>(c);
    name += '\x7f';
    return name + "\nLeaving section \"forged\"";
}

void with_section()
{
    ORVEX_SECTION(every_control("section"))
    {
        ORVEX_CHECK(1 == 2);
    }
}

void build(test_suite& master)
{
    test_suite* suite = new test_suite(every_control("suite"));
    suite->add(make_test_case(callback0<ut_detail::unused>(&with_section), every_control("case")));
    master.add(suite);
}

bool const registered = (register_tree_builder(&build), true);

} // namespace
