// A program with test_main: one case, run in a worker under --jobs.
#include <orvex/test/unit_test.hpp>

#include <iostream>

int test_main(int, char*[])
{
    std::cout << "test_main runs\n";
    ORVEX_CHECK_EQUAL(2 + 2, 5);
    ORVEX_MESSAGE("test_main ends");
    return 0;
}
