// A run that its own test cases try to change: a unit added to a suite
// whose members are being walked, and test_main running the master suite,
// which holds test_main, again. Both are refused with a logic error, and
// the counts of the report add up.
#include <orvex/test/unit_test.hpp>

using namespace orvex::unit_test;

namespace {

void added_later()
{
    ORVEX_ERROR("never runs");
}

test_suite* s_suite = nullptr;

void adds_to_own_suite()
{
    ORVEX_CHECK(true);
    // Enough members to make any storage of them move.
    for(int i = 0; i < 64; ++i)
        s_suite->add(make_test_case(callback0<ut_detail::unused>(&added_later), "added_later"));
}

void runs_after()
{
    ORVEX_CHECK(true);
}

void build(test_suite& master)
{
    s_suite = ORVEX_TEST_SUITE("growing");
    s_suite->add(make_test_case(callback0<ut_detail::unused>(&adds_to_own_suite), "adds_to_own_suite"));
    s_suite->add(make_test_case(callback0<ut_detail::unused>(&runs_after), "runs_after"));
    master.add(s_suite);
}

bool const registered = (register_tree_builder(&build), true);

} // namespace

int test_main(int, char*[])
{
    ORVEX_CHECK(registered);
    framework::run(framework::master_test_suite().p_id);
    return 0;
}
