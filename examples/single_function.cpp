// The smallest form of a test program: one function, test_main, run as one
// monitored test case. A non-zero result is a failed check.
#include <orvex/test.hpp>

#include <stdexcept>
#include <vector>

int test_main(int, char*[])
{
    std::vector<int> v{3, 1, 2};
    ORVEX_CHECK_EQUAL(v.size(), 3u);
    ORVEX_CHECK_THROW(v.at(7), std::out_of_range);
    return 0;
}
