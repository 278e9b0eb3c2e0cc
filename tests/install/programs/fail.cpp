// A test program with one failing check, written as a single test_main.
#include <orvex/test/unit_test.hpp>

int test_main(int, char*[])
{
    ORVEX_CHECK_EQUAL(6 * 7, 41);
    return 0;
}
