// The inline path of a passing check whose entry the log will not show.
#ifndef ORVEX_TEST_DETAIL_QUIET_PASS_HPP
#define ORVEX_TEST_DETAIL_QUIET_PASS_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/global_typedef.hpp>

#include <cstddef>
#include <iosfwd>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {
namespace ut_detail {

// The bytes of a stream's format state (precision, width, flags) as they lie
// in std::ios_base: one run of this length, which the library locates in
// the stream at hand (see log/stream_format.cpp). Kept as bytes so that this
// header needs no iostreams.
constexpr std::size_t quiet_format_size = 2 * sizeof(long) + sizeof(int);

// The log stream and the format state the log restores at each entry. The
// log keeps it here, its only copy, so that a quiet pass restores the same:
// as values, and as the bytes they make in the stream where the library
// found where those lie (m_format; null elsewhere, and the inline path
// stays off).
struct saved_stream_state {
    std::ios_base* m_stream;
    unsigned long m_flags;      // std::ios_base::fmtflags
    std::ptrdiff_t m_precision; // std::streamsize
    std::ptrdiff_t m_width;     // std::streamsize
    unsigned char* m_format;
    unsigned char m_format_bytes[quiet_format_size];

    // Width first, then precision, then flags; fill and locale stay.
    void restore_on(std::ios_base& stream) const;

    // The same on m_stream, the stream the bytes were located in.
    void restore_bytes() const { __builtin_memcpy(m_format, m_format_bytes, quiet_format_size); }
};

// What a passing check does when the log discards its entry: it counts one
// passed assertion in the running test case's record and begins the log's
// entry (the stream's format state restored, the location noted for the log
// to take up when it next needs entry data).
struct quiet_pass_state {
    // The passed count of the running test case's record, or null.
    counter_t* m_passes;
    saved_stream_state m_log_stream;
    // Site of the last quiet pass (see ORVEX_TT_FILE), or null.
    char const* m_site;
};

extern ORVEX_TEST_API quiet_pass_state s_quiet_pass;

// m_passes while that is all a passing check of this thread does, else
// null. The library sets it only on the thread that runs the tests, so the
// checks of any other thread go the full way. Static TLS: one load from the
// thread's own block, no call.
extern ORVEX_TEST_API __thread counter_t* t_quiet_passes __attribute__((tls_model("initial-exec")));

// Does what a passing check does when the log will not show it, or returns
// false when the full way is needed. site comes from ORVEX_TT_FILE: one
// store notes both the file and the line.
inline bool try_inline_pass(char const* site)
{
    counter_t* const passes = t_quiet_passes;
    if(!passes)
        return false;
    ++*passes;
    quiet_pass_state& s = s_quiet_pass;
    s.m_log_stream.restore_bytes();
    s.m_site = site;
    return true;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
