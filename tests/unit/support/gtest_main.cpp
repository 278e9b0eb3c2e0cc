// Entry point of the component tests. The executable's own main takes the
// place of the library's; test_main is there because the library's
// single-function adapter refers to it.
#include <gtest/gtest.h>

int test_main(int, char*[])
{
    return 0;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
