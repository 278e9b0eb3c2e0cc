// A run that ends in the middle: the case "ending" does what JUNIT_ENDING
// names (segfault, exit, sleep, abort, sigkill; chdir, fork, rmdir: it
// changes directory, forks or removes "out", and the run ends normally),
// between a case before it and one after it.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

ORVEX_TEST(before)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(ending)
{
    char const* what = std::getenv("JUNIT_ENDING");
    what = what ? what : "";
    ORVEX_ERROR("a failure before the end");
    ORVEX_CHECKPOINT("the ending comes");
    if(std::strcmp(what, "segfault") == 0) {
        std::raise(SIGSEGV);
    } else if(std::strcmp(what, "exit") == 0) {
        std::exit(3);
    } else if(std::strcmp(what, "sleep") == 0) {
        // Tells the one who waits that the case sleeps now.
        if(std::FILE* f = std::fopen("sleeping", "w"))
            std::fclose(f);
        sleep(30);
    } else if(std::strcmp(what, "abort") == 0) {
        std::abort();
    } else if(std::strcmp(what, "sigkill") == 0) {
        std::raise(SIGKILL);
    } else if(std::strcmp(what, "chdir") == 0) {
        ORVEX_REQUIRE(chdir("/") == 0);
    } else if(std::strcmp(what, "rmdir") == 0) {
        ORVEX_REQUIRE(rmdir("out") == 0);
    } else if(std::strcmp(what, "fork") == 0) {
        // Children that end through exit() or a signal write no JUnit file.
        for(int sig : {0, SIGTERM}) {
            pid_t const child = fork();
            if(child == 0) {
                if(sig != 0)
                    std::raise(sig);
                std::exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
        }
        if(access("junit.xml", F_OK) == 0)
            throw std::runtime_error("a child wrote the JUnit file");
    }
}

ORVEX_TEST(after)
{
    ORVEX_CHECK(true);
}

ORVEX_SUITE_BEGIN(later)

ORVEX_TEST(later_case)
{
}

ORVEX_SUITE_END()
