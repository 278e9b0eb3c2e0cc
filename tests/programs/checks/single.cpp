// A test program as a user writes it: one header, test_main, built with one
// compiler command. With the argument "fail" test_main reports failure.
#include <orvex/test/unit_test.hpp>

#include <string>
#include <vector>

int test_main(int argc, char* argv[])
{
    std::vector<int> const values{1, 2, 3};
    ORVEX_CHECK(!values.empty());
    ORVEX_CHECK_EQUAL(values.size(), 3);
    ORVEX_CHECK_CLOSE(values[0] * 0.1, 0.1, 1e-9);
    return argc > 1 && std::string(argv[1]) == "fail" ? 1 : 0;
}
