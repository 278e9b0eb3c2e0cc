// progress_display: a text progress bar of 51 asterisks under a scale.
#include <orvex/progress.hpp>

#include <ostream>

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

} // namespace orvex
