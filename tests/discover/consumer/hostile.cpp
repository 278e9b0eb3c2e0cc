// Test cases whose names hold what CMake, CTest and shells treat specially.
// Each passing case appends its exact name to ran.txt in the working
// directory, so the driver sees which cases the CTest tests ran.
#include <orvex/test/unit_test.hpp>

#include <fstream>

using namespace orvex::unit_test;

namespace {

void record()
{
    std::ofstream("ran.txt", std::ios::app) << framework::current_test_case().p_name.get() << '\n';
}

void fails()
{
    record();
    ORVEX_CHECK(1 + 1 == 3);
}

void build(test_suite& master)
{
    test_suite* suite = new test_suite("hostile suite");
    suite->add_label("slow");
    master.add(suite);
    char const* const names[] = {"with space", "comma, here", "semi;colon", "[brackets]", "]=] closes ]==]",
                                 "quote \" and ' apostrophe", "star*", "dollar $HOME ${PATH}", "back\\slash\\",
                                 "unicode \xc3\xa9\xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac", "hash # here",
                                 "slash/inside", "!bang", "@at", "semi;[mixed]\\;"};
    for(char const* name : names)
        suite->add(new test_case(name, callback0<ut_detail::unused>(&record)));

    test_case* limited = new test_case("limited", callback0<ut_detail::unused>(&record));
    suite->add(limited, 0, 7);
    limited->add_label("timed");

    test_case* off = new test_case("disabled one", callback0<ut_detail::unused>(&record));
    off->p_disabled.set(true);
    suite->add(off);

    master.add(new test_case("fails", callback0<ut_detail::unused>(&fails)));
}

struct registration {
    registration() { register_tree_builder(&build); }
} const s_registration;

} // namespace

ORVEX_TEST(plain) { record(); }
