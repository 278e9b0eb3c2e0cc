// Test bodies that fork: the child ends with exit(), or returns from the
// body, or fails a check and returns. The parent's log is written once, the
// child never runs the rest of the tree, and a child's own status is the
// result of the body as it ran there.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's exit status, or -1 when it did not exit.
int wait_for(pid_t child)
{
    int status = 0;
    if(waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

ORVEX_TEST(child_exits)
{
    pid_t const child = fork();
    if(child == 0)
        std::exit(0);
    ORVEX_CHECK_EQUAL(wait_for(child), 0);
}

ORVEX_TEST(child_returns)
{
    pid_t const child = fork();
    if(child == 0) {
        ORVEX_CHECK(true);
        return;
    }
    ORVEX_CHECK_EQUAL(wait_for(child), 0);
}

ORVEX_TEST(child_fails_and_returns)
{
    pid_t const child = fork();
    if(child == 0) {
        ORVEX_CHECK_MESSAGE(false, "in the child");
        return;
    }
    ORVEX_CHECK_EQUAL(wait_for(child), 201);
}

ORVEX_TEST(last)
{
    ORVEX_CHECK(true);
}
