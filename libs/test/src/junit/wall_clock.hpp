// Elapsed wall time for the outputs that report it. CLOCK_MONOTONIC is read
// through the vDSO, without a system call, and is async-signal-safe; only
// outputs that are active read it.
#ifndef ORVEX_TEST_SRC_JUNIT_WALL_CLOCK_HPP
#define ORVEX_TEST_SRC_JUNIT_WALL_CLOCK_HPP

#include <cstdint>

#include <time.h>

namespace orvex {
namespace unit_test {
namespace junit {

inline std::uint64_t monotonic_microseconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000u;
}

} // namespace junit
} // namespace unit_test
} // namespace orvex

#endif
