// A check from another thread while no test case runs: made while the
// test tree is built, it is reported and counted nowhere, and the run fails
// although every test case passes.
#include <orvex/test/unit_test.hpp>

#include <thread>

using namespace orvex::unit_test;

namespace {

void passes()
{
    ORVEX_CHECK(true);
}

} // namespace

// The library refers to it; this program never calls it.
int test_main(int, char*[])
{
    return 0;
}

test_suite* init_unit_test_suite(int, char*[])
{
    std::thread([] { ORVEX_CHECK_EQUAL(1, 2); }).join();
    test_suite* master = ORVEX_TEST_SUITE("master");
    master->add(make_test_case(callback0<ut_detail::unused>(&passes), "passes"));
    return master;
}
