// A test_main that does one harmful thing, named by its first argument, so
// that every kind of failure is seen through the whole run: the log line, the
// report and the exit code.
#include <orvex/test/unit_test.hpp>

#include "../../support/faults.hpp"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/resource.h>

using namespace test_faults;

int test_main(int argc, char* argv[])
{
    std::string const what = argc > 1 ? argv[1] : "";

    ORVEX_CHECKPOINT("about to " << what);

    if(what == "raise_segv")
        std::raise(SIGSEGV);
    else if(what == "raise_bus")
        std::raise(SIGBUS);
    else if(what == "raise_trap")
        std::raise(SIGTRAP);
    else if(what == "abort")
        std::abort();
    else if(what == "divide_by_zero") {
#if defined(__x86_64__) || defined(__i386__)
        // Integer division by zero traps on this processor.
        int const quotient = s_one / s_zero;
        ORVEX_CHECK(quotient == 0);
#else
        std::raise(SIGFPE);
#endif
    } else if(what == "null_write")
        *s_null_pointer = 1;
    else if(what == "recursion") {
        cap_stack_size();
        ORVEX_CHECK(recurse(0) != 0);
    } else if(what == "throw_int")
        throw 42;
    else if(what == "pass") {
        ORVEX_CHECK(true);
        return 0;
    } else
        return 3;

    ORVEX_ERROR("not reached");
    return 0;
}
