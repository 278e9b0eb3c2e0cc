// Faults on purpose, shared by the tests of the execution monitor: values
// read through volatiles so that the compiler can neither see a fault coming
// nor remove it, and an unbounded recursion for a stack overflow.
#ifndef ORVEX_TESTS_SUPPORT_FAULTS_HPP
#define ORVEX_TESTS_SUPPORT_FAULTS_HPP

#include <cstdint>

#include <sys/resource.h>

namespace test_faults {

inline int* volatile s_null_pointer = nullptr;
inline int volatile s_zero = 0;
inline int volatile s_one = 1;
inline std::uintmax_t volatile s_depth_limit = UINTMAX_MAX;

// Not a tail call: every frame stays alive until the stack is exhausted.
inline std::uintmax_t recurse(std::uintmax_t depth)
{
    char volatile frame[1024];
    frame[depth % sizeof(frame)] = 1;
    if(depth == s_depth_limit)
        return depth;
    return recurse(depth + 1) + static_cast<unsigned char>(frame[depth % sizeof(frame)]);
}

// A stack without limit would swallow memory before it overflows.
inline void cap_stack_size()
{
    rlim_t const cap = 8 * 1024 * 1024;
    struct rlimit limit;
    if(getrlimit(RLIMIT_STACK, &limit) == 0 && (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > cap)) {
        limit.rlim_cur = cap;
        setrlimit(RLIMIT_STACK, &limit);
    }
}

} // namespace test_faults

#endif
