// Stopping in a debugger at a failing check.
#include "debugger/break_on_failure.hpp"

#include <orvex/test/detail/unit_test_parameters.hpp>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace orvex {
namespace unit_test {
namespace ut_detail {

bool debugger_attached()
{
    // Linux names the tracer in /proc/self/status ("TracerPid:\t0" without
    // one); asked at each failure, since a debugger may attach at any time.
    std::FILE* const status = std::fopen("/proc/self/status", "r");
    if(!status)
        return false;
    char line[256];
    bool traced = false;
    while(std::fgets(line, sizeof line, status)) {
        if(std::strncmp(line, "TracerPid:", 10) == 0) {
            char const* p = line + 10;
            while(*p == ' ' || *p == '\t')
                ++p;
            traced = *p != '0' && *p >= '1' && *p <= '9';
            break;
        }
    }
    std::fclose(status);
    return traced;
}

void break_on_failure()
{
    // A debugger stops at SIGTRAP and, continued, does not pass it on (gdb's
    // and lldb's default), so the test case and the run go on as before.
    if(runtime_config::break_on_failure() && debugger_attached())
        std::raise(SIGTRAP);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
