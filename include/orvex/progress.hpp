// progress_display: a text progress bar of 51 asterisks under a scale.
#ifndef ORVEX_PROGRESS_HPP
#define ORVEX_PROGRESS_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>

#include <iosfwd>
#include <string>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {

class ORVEX_TEST_API progress_display {
public:
    // Draws the scale and the bar line at once.
    explicit progress_display(unsigned long expected_count, std::ostream& os, std::string const& s1 = "\n",
                              std::string const& s2 = "", std::string const& s3 = "");

    void restart(unsigned long expected_count);

    unsigned long operator+=(unsigned long increment);
    // The count after the step, as operator+= returns it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Weffc++"
    unsigned long operator++()
    {
        return operator+=(1);
    }
#pragma GCC diagnostic pop

    unsigned long count() const
    {
        return _count;
    }
    unsigned long expected_count() const
    {
        return _expected_count;
    }

private:
    progress_display(progress_display const&) = delete;
    progress_display& operator=(progress_display const&) = delete;

    void display_tic();

    std::ostream& m_os;
    std::string const m_s1;
    std::string const m_s2;
    std::string const m_s3;

    unsigned long _count;
    unsigned long _expected_count;
    unsigned long _next_tic_count;
    unsigned int _tic;
};

} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
