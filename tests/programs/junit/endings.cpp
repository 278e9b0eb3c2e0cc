// A run that ends in the middle: the case "ending" does what JUNIT_ENDING
// names (segfault, exit, sleep, abort, sigkill; chdir: it changes directory
// and the run ends normally), between a case before it and one after it.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
