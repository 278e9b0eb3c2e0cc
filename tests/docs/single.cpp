// The single-function form: test_main is the program's only test case.
#include <orvex/test.hpp>

#include <stdexcept>
#include <vector>

int test_main(int argc, char* argv[])
{
    // The library's own arguments are gone from argv by now.
    for(int i = 1; i < argc; ++i)
        ORVEX_MESSAGE("argument " << i << ": " << argv[i]);

    std::vector<int> v{3, 1, 2};
    ORVEX_CHECK_EQUAL(v.size(), 3u);
    ORVEX_CHECK_THROW(v.at(7), std::out_of_range);

    // A result other than 0 is a failed check.
    return 0;
}
