// A program with one empty test.
#include <orvex/test/unit_test.hpp>

int test_main(int, char*[])
{
    return 0;
}
