// The state of the inline path of quiet passes and its one refresh.
#include "quiet_pass/quiet_pass.hpp"

#include "threads/thread_checks.hpp"

#include <cstring>

namespace orvex {
namespace unit_test {
namespace ut_detail {

quiet_pass_state s_quiet_pass = {nullptr, {}, nullptr};
__thread counter_t* t_quiet_passes = nullptr;

namespace {

// What the framework and the log said last. A log that never said anything
// has its first threshold, which shows no passed check, and no entry open.
bool s_case_runs_with_quiet_observers = false;
bool s_log_passes_quiet = true;

} // namespace

void note_run_for_quiet_pass(bool case_runs_with_quiet_observers)
{
    s_case_runs_with_quiet_observers = case_runs_with_quiet_observers;
    refresh_quiet_pass();
}

void note_log_for_quiet_pass(bool passes_are_quiet)
{
    s_log_passes_quiet = passes_are_quiet;
    refresh_quiet_pass();
}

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
    bool const quiet = s.m_passes && s.m_log_stream.m_format && s_case_runs_with_quiet_observers && s_log_passes_quiet;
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
