// The progress monitor: a progress bar over the test cases of a run.
#include <orvex/test/progress_monitor.hpp>

#include <orvex/progress.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "repetition/repetition.hpp"
#include "streams/own_streams.hpp"

#include <iostream>
#include <memory>

namespace orvex {
namespace unit_test {

namespace {

struct progress_monitor_impl final : ut_detail::repetition_listener {
    // Like the log, the bar writes through the library's own stream.
    progress_monitor_impl() : m_stream(&ut_detail::own_stdout()) {}

    // A run until a failure has no end to show: each repetition gets a bar
    // of its own. A repetition count makes one bar over them all.
    void repetition_starts(unsigned number) override
    {
        if(number > 1 && ut_detail::repeats_until_failure() && m_progress_display)
            m_progress_display->restart(m_cases);
    }

    std::ostream* m_stream;
    std::unique_ptr<progress_display> m_progress_display;
    counter_t m_cases = 0;
};

progress_monitor_impl& s_pm_impl()
{
    static progress_monitor_impl the_inst;
    return the_inst;
}

// Advances the bar of the current run; before the first run there is none.
void advance(unsigned long increment)
{
    if(progress_display* display = s_pm_impl().m_progress_display.get())
        *display += increment;
}

} // namespace

void progress_monitor_t::test_start(counter_t test_cases_amount)
{
    s_pm_impl().m_progress_display.reset(new progress_display(test_cases_amount, *s_pm_impl().m_stream, "\n", "", ""));
    s_pm_impl().m_cases = test_cases_amount;
    if(ut_detail::repeating())
        ut_detail::add_repetition_listener(s_pm_impl());
}

void progress_monitor_t::test_finish()
{}

void progress_monitor_t::test_aborted()
{
    // The test cases the abandoned run does not start are skipped, and
    // their skips complete the bar.
}

void progress_monitor_t::test_unit_start(test_unit const&)
{}

void progress_monitor_t::test_unit_finish(test_unit const& tu, unsigned long)
{
    if(tu.p_type == tut_case)
        advance(1);
}

void progress_monitor_t::test_unit_skipped(test_unit const& tu)
{
    test_case_counter tcc;
    traverse_test_tree(tu, tcc);
    advance(tcc.m_count);
}

void progress_monitor_t::test_unit_aborted(test_unit const&)
{}

void progress_monitor_t::assertion_result(bool)
{}

void progress_monitor_t::exception_caught(execution_exception const&)
{}

void progress_monitor_t::set_stream(std::ostream& ostr)
{
    s_pm_impl().m_stream = &ut_detail::own_stream_for(ostr);
}

} // namespace unit_test
} // namespace orvex
