// The inline path of a passing check whose entry the log will not show.
#ifndef ORVEX_TEST_DETAIL_QUIET_PASS_HPP
#define ORVEX_TEST_DETAIL_QUIET_PASS_HPP

#include <orvex/test/detail/global_typedef.hpp>

#include <cstddef>
#include <ios>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// What a passing check does when the log discards its entry, mirrored by the
// library so that the check can do it inline: count one passed assertion of
// the running test case, and let the log's entry begin (restore the log
// stream's format state, record the check's location). The library sets
// m_enabled only while that is all a passing check does: the results
// collector is the one observer that counts, the log shows no passed checks
// and has no entry open, and a test case is running.
struct quiet_pass_state {
    bool m_enabled;
    // Passed assertions the results collector has yet to add to the running
    // test case's record; it adds them before it reads or changes a record.
    counter_t m_pending_passes;
    // The log stream and the format state its saver restores.
    std::ios_base* m_stream;
    std::ios_base::fmtflags m_flags;
    std::streamsize m_precision;
    std::streamsize m_width;
    // Location of the last quiet pass, or null: the log takes it up as its
    // entry data when it next needs them.
    char const* m_file;
    std::size_t m_line;
};

extern quiet_pass_state s_quiet_pass;

// Does what a passing check does when the log will not show it, or returns
// false when the full way is needed.
inline bool pass_quietly(char const* file_name, std::size_t line_num)
{
    quiet_pass_state& s = s_quiet_pass;
    if(!s.m_enabled)
        return false;
    ++s.m_pending_passes;
    s.m_stream->width(s.m_width);
    s.m_stream->precision(s.m_precision);
    s.m_stream->flags(s.m_flags);
    s.m_file = file_name;
    s.m_line = line_num;
    return true;
}

// Recomputes m_enabled from the observers, the log and the running case.
void refresh_quiet_pass();

// Adds the pending passes to the running test case's record.
void fold_quiet_passes();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
