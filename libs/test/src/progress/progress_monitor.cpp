// The progress monitor and the progress bar it draws.
#include <orvex/test/progress_monitor.hpp>

#include <orvex/progress.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <iostream>
#include <memory>

namespace orvex {

progress_display::progress_display(unsigned long expected_count, std::ostream& os, std::string const& s1,
                                   std::string const& s2, std::string const& s3)
    : m_os(os), m_s1(s1), m_s2(s2), m_s3(s3), _count(0), _expected_count(0), _next_tic_count(0), _tic(0)
{
    restart(expected_count);
}

void progress_display::restart(unsigned long expected_count)
{
    _count = _next_tic_count = _tic = 0;
    _expected_count = expected_count;

    m_os << m_s1 << "0%   10   20   30   40   50   60   70   80   90   100%\n"
         << m_s2 << "|----|----|----|----|----|----|----|----|----|----|" << std::endl
         << m_s3;

    if(!_expected_count)
        _expected_count = 1; // the scale is drawn before this adjustment
}

unsigned long progress_display::operator+=(unsigned long increment)
{
    if((_count += increment) >= _next_tic_count)
        display_tic();
    return _count;
}

void progress_display::display_tic()
{
    unsigned int const tics_needed
        = static_cast<unsigned int>((static_cast<double>(_count) / static_cast<double>(_expected_count)) * 50.0);
    // At least one asterisk per call, even when already ahead.
    do {
        m_os << '*' << std::flush;
    } while(++_tic < tics_needed);

    _next_tic_count = static_cast<unsigned long>((_tic / 50.0) * static_cast<double>(_expected_count));

    if(_count == _expected_count) {
        if(_tic < 51)
            m_os << '*';
        m_os << std::endl;
    }
}

namespace unit_test {

namespace {

struct progress_monitor_impl {
    progress_monitor_impl() : m_stream(&std::cout) {}

    std::ostream* m_stream;
    std::unique_ptr<progress_display> m_progress_display;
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
}

void progress_monitor_t::test_finish()
{
}

void progress_monitor_t::test_aborted()
{
    // The count doubles; it does not jump to the expected count.
    if(progress_display* display = s_pm_impl().m_progress_display.get())
        advance(display->count());
}

void progress_monitor_t::test_unit_start(test_unit const&)
{
}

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
{
}

void progress_monitor_t::assertion_result(bool)
{
}

void progress_monitor_t::exception_caught(execution_exception const&)
{
}

void progress_monitor_t::set_stream(std::ostream& ostr)
{
    s_pm_impl().m_stream = &ostr;
}

} // namespace unit_test
} // namespace orvex
