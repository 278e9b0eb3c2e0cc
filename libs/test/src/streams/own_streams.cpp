// The library's own streams over standard output and standard error.
#include "streams/own_streams.hpp"

#include <cstdio>
#include <iostream>
#include <locale>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// A stream over the buffer a standard stream has now, formatted the
// classic way whatever the global locale is.
struct own_stream {
    own_stream(std::ostream& standard, std::ostream* tied) : m_stream(standard.rdbuf())
    {
        m_stream.imbue(std::locale::classic());
        // As std::cerr: standard output first, and every write at once.
        if(tied) {
            m_stream.tie(tied);
            m_stream.setf(std::ios_base::unitbuf);
        }
    }
    std::ostream m_stream;
};

} // namespace

std::ostream& own_stdout()
{
    static own_stream s_out(std::cout, nullptr);
    return s_out.m_stream;
}

std::ostream& own_stderr()
{
    static own_stream s_err(std::cerr, &own_stdout());
    return s_err.m_stream;
}

namespace {

// Made as the library loads, before any code of the program can give
// std::cout or std::cerr another buffer.
std::ios_base::Init const s_standard_streams_ready;
bool const s_own_streams_made = (own_stdout(), own_stderr(), true);

} // namespace

std::ostream& own_stream_for(std::ostream& str)
{
    if(&str == &std::cout)
        return own_stdout();
    if(&str == &std::cerr)
        return own_stderr();
    return str;
}

void restore_standard_buffers()
{
    std::cout.rdbuf(own_stdout().rdbuf());
    std::cerr.rdbuf(own_stderr().rdbuf());
}

void flush_standard_streams()
{
    own_stdout().flush();
    own_stderr().flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

void output_health::chosen(std::ostream& str)
{
    m_stream = &str;
    m_failing_when_chosen = !str.good();
}

bool output_health::failed() const
{
    if(!m_stream || m_failing_when_chosen)
        return false;
    m_stream->flush();
    return !m_stream->good();
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
