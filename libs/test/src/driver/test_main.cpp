// The single-function adapter: a program that supplies test_main runs it as
// the first test case of the suite "Test Program"; test cases declared at
// namespace scope follow it.
#include <orvex/cstdlib.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/test_registration.hpp>
#include <orvex/test/test_tools.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "selection/selection.hpp"

// The checks of this file name it as users' logs and pattern files know it.
#undef ORVEX_TT_FILE
#define ORVEX_TT_FILE ORVEX_TT_SITE("libs/test/src/test_main.cpp")

// Weak, so that a program may declare its test cases and define no
// test_main at all.
int test_main(int argc, char* argv[]) __attribute__((weak));

// The body of the test case: runs test_main and checks its result.
struct test_main_caller {
    test_main_caller(int argc, char** argv) : m_argc(argc), m_argv(argv) {}

    void operator()()
    {
        int test_main_result = test_main(m_argc, m_argv);

        ORVEX_CHECK(test_main_result == 0 || test_main_result == orvex::exit_success);
    }

    int m_argc;
    char** m_argv;
};

// Weak as well, so that a program that defines its own links against the
// static library too (the shared one lets the program's win either way).
__attribute__((weak)) orvex::unit_test::test_suite* init_unit_test_suite(int argc, char* argv[])
{
    using namespace orvex::unit_test;

    ut_detail::note_library_tree_maker();
    test_suite* test = ORVEX_TEST_SUITE("Test Program");

    if(test_main)
        test->add(make_test_case(callback0<ut_detail::unused>(test_main_caller(argc, argv)),
                                 "test_main_caller( argc, argv )"),
                  0, 0);

    run_tree_builders(*test);

    return test;
}
