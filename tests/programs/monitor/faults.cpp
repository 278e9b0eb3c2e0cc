// A test_main that does one harmful thing, named by its first argument, so
// that every kind of failure is seen through the whole run: the log line, the
// report and the exit code.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/resource.h>

namespace {

// Read through volatiles so that the compiler can neither see the fault
// coming nor remove it.
int* volatile s_null_pointer = nullptr;
int volatile s_zero = 0;
int volatile s_one = 1;
std::uintmax_t volatile s_depth_limit = UINTMAX_MAX;

// Not a tail call: the frame stays alive until the stack is exhausted.
std::uintmax_t recurse(std::uintmax_t depth)
{
    char volatile frame[1024];
    frame[depth % sizeof(frame)] = 1;
    if(depth == s_depth_limit)
        return depth;
    return recurse(depth + 1) + frame[depth % sizeof(frame)];
}

// A stack without limit would swallow memory before it overflows.
void cap_stack_size()
{
    rlim_t const cap = 8 * 1024 * 1024;
    struct rlimit limit;
    if(getrlimit(RLIMIT_STACK, &limit) == 0 && (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > cap)) {
        limit.rlim_cur = cap;
        setrlimit(RLIMIT_STACK, &limit);
    }
}

} // namespace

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
