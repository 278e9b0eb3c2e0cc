// Both forms in one program: test_main runs first, then the declared cases.
#include <orvex/test.hpp>

#include <cstring>

int test_main(int argc, char* argv[])
{
    bool const asked_to_fail = argc > 1 && std::strcmp(argv[1], "fail") == 0;
    return asked_to_fail ? 1 : 0;
}

ORVEX_TEST(declared)
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_BEGIN(group)

ORVEX_TEST(inside)
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_END()
