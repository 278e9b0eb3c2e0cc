// A test that ends the process while the run is in progress: the run is
// reported as ended prematurely, in that test case, with exit code 200.
// A child made by fork() keeps the exit status it chose.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>
#include <iostream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string mode;

} // namespace

ORVEX_TEST(forked_child_exits)
{
    std::cout.flush();
    pid_t const child = fork();
    if(child == 0)
        std::exit(3);
    int status = 0;
    waitpid(child, &status, 0);
    ORVEX_CHECK(WIFEXITED(status));
    ORVEX_CHECK_EQUAL(WEXITSTATUS(status), 3);
}

ORVEX_TEST(leaves_early)
{
    std::cout << "leaving by " << mode << std::endl;
    if(mode == "exit-0")
        std::exit(0);
    if(mode == "exit-201")
        std::exit(201);
    if(mode == "quick_exit")
        std::quick_exit(0);
}

ORVEX_TEST(never_reached)
{
    ORVEX_CHECK(true);
}

namespace {

// Reads the mode from the environment before the run starts.
void read_mode(orvex::unit_test::test_suite&)
{
    char const* m = std::getenv("PREMATURE_EXIT_MODE");
    mode = m ? m : "";
}

bool const registered = (orvex::unit_test::register_tree_builder(&read_mode), true);

} // namespace
