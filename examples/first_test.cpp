// A first test program: the library supplies main and runs test_main as one
// monitored test case.
#include <orvex/test/unit_test.hpp>

#include <string>

namespace {

int add(int a, int b) { return a + b; }

} // namespace

int test_main(int, char*[])
{
    ORVEX_CHECK(add(2, 2) == 4);
    ORVEX_CHECK_EQUAL(add(1, 2), 3);
    ORVEX_CHECK_CLOSE(0.1 + 0.2, 0.3, 1e-9);

    std::string const greeting = "hello";
    ORVEX_REQUIRE_EQUAL(greeting.size(), 5u);
    ORVEX_CHECK_MESSAGE(greeting[0] == 'h', "greeting starts with " << greeting[0]);

    return 0;
}
