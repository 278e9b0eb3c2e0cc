// The single-function form with a filter: test_main runs a tree it builds
// itself, which no filter knows of and which runs whole; a declared case
// beside test_main is selected like any other.
#include <orvex/test/unit_test.hpp>

#include <iostream>

using namespace orvex::unit_test;

namespace {

void inner() { std::cout << "ran " << framework::current_test_case().p_name.get() << '\n'; }

} // namespace

ORVEX_TEST(declared) { std::cout << "ran declared\n"; }

int test_main(int, char*[])
{
    std::cout << "ran test_main\n";
    test_suite* built = ORVEX_TEST_SUITE("built in test_main");
    built->add(make_test_case(callback0<ut_detail::unused>(&inner), "inner_one"));
    built->add(make_test_case(callback0<ut_detail::unused>(&inner), "inner_two"));
    framework::run(built);
    return 0;
}
