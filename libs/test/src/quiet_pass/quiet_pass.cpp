// The state of the inline path of quiet passes and its one refresh.
#include "quiet_pass/quiet_pass.hpp"

#include <orvex/test/unit_test_log.hpp>

#include "framework/framework_detail.hpp"
#include "threads/thread_checks.hpp"

#include <cstring>

namespace orvex {
namespace unit_test {
namespace ut_detail {

quiet_pass_state s_quiet_pass = {nullptr, {}, nullptr};
__thread counter_t* t_quiet_passes = nullptr;

void set_quiet_pass_counter(counter_t* passes)
{
    s_quiet_pass.m_passes = passes;
}

void refresh_quiet_pass()
{
    // Only the runner's own slot is ever set; the events of a run and the
    // log's configuration are the runner's.
    if(!runner_thread() || !on_runner_thread())
        return;
    quiet_pass_state const& s = s_quiet_pass;
    bool const quiet = s.m_passes && s.m_log_stream.m_format && observers_count_quietly() && test_case_running()
                       && unit_test_log.passes_are_quiet();
    t_quiet_passes = quiet ? s.m_passes : nullptr;
}

std::size_t site_line(char const* site)
{
    char const* digit = site + std::strlen(site) + 1;
    std::size_t line = 0;
    for(; *digit >= '0' && *digit <= '9'; ++digit)
        line = line * 10 + static_cast<std::size_t>(*digit - '0');
    return line;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
