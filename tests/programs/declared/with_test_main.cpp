// A program that defines test_main, registers a tree builder of its own and
// declares a case: test_main's case comes first, then the builders' units in
// the order the builders were registered.
#include <orvex/test/unit_test.hpp>

namespace {

void built_case()
{
    ORVEX_CHECK(true);
}

void add_built_case(orvex::unit_test::test_suite& master)
{
    master.add(ORVEX_TEST_CASE(&built_case));
}

bool const builder_registered = (orvex::unit_test::register_tree_builder(&add_built_case), true);

} // namespace

ORVEX_TEST(declared_case)
{
    ORVEX_CHECK_EQUAL(2 * 3, 7);
}

int test_main(int, char*[])
{
    ORVEX_CHECK(builder_registered);
    return 0;
}
