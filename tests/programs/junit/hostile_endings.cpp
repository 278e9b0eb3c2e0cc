// Endings of a run whose running case has reported texts that XML must
// escape: markup characters, a CDATA end, quotes and control characters in
// a failed check and in a checkpoint. The case "ending" does what
// JUNIT_ENDING names: sleep (a signal from outside ends it), exit,
// segfault, or flood (a thread raises SIGTERM while the case fails checks
// as fast as it can).
#include <orvex/test/unit_test.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <unistd.h>

ORVEX_TEST(before)
{
    ORVEX_CHECK(true);
}

ORVEX_TEST(ending)
{
    char const* what = std::getenv("JUNIT_ENDING");
    what = what ? what : "";
    ORVEX_ERROR("hostile <&\"'> ]]> \x01\x1b tab\there");
    ORVEX_CHECKPOINT("checkpoint <&\"'> ]]>");
    if(std::strcmp(what, "sleep") == 0) {
        // Tells the one who waits that the case sleeps now.
        if(std::FILE* f = std::fopen("sleeping", "w"))
            std::fclose(f);
        sleep(30);
    } else if(std::strcmp(what, "exit") == 0) {
        std::exit(3);
    } else if(std::strcmp(what, "segfault") == 0) {
        std::raise(SIGSEGV);
    } else if(std::strcmp(what, "flood") == 0) {
        std::atomic<bool> started(false);
        std::thread killer([&started] {
            while(!started.load())
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::raise(SIGTERM);
        });
        for(unsigned i = 0;; ++i) {
            ORVEX_CHECK_MESSAGE(i == 0, "flood " << i << " <&\"'> ]]>");
            started.store(true);
        }
    }
}

ORVEX_TEST(after)
{
    ORVEX_CHECK(true);
}
