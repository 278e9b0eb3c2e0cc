// wrap_stringstream: the string-building stream of check descriptions and
// messages; usable as a temporary on the left of <<.
#ifndef ORVEX_TEST_UTILS_WRAP_STRINGSTREAM_HPP
#define ORVEX_TEST_UTILS_WRAP_STRINGSTREAM_HPP

#include <sstream>
#include <string>

namespace orvex {

template<typename CharT>
class basic_wrap_stringstream {
public:
    typedef std::basic_ostringstream<CharT> wrapped_stream;
    typedef std::basic_string<CharT> string_type;

    basic_wrap_stringstream() : m_stream(std::ios_base::out), m_str() {}

    wrapped_stream& stream() { return m_stream; }
    basic_wrap_stringstream& ref() { return *this; }

    // The text written so far; the reference stays valid until the next call.
    string_type const& str()
    {
        m_str = m_stream.str();
        return m_str;
    }

private:
    wrapped_stream m_stream;
    string_type m_str;
};

template<typename CharT, typename T>
inline basic_wrap_stringstream<CharT>& operator<<(basic_wrap_stringstream<CharT>& targ, T const& t)
{
    targ.stream() << t;
    return targ;
}

template<typename CharT>
inline basic_wrap_stringstream<CharT>& operator<<(basic_wrap_stringstream<CharT>& targ, basic_wrap_stringstream<CharT>& src)
{
    targ << src.str();
    return targ;
}

// Stream manipulators such as std::hex and std::endl.
template<typename CharT>
inline basic_wrap_stringstream<CharT>& operator<<(basic_wrap_stringstream<CharT>& targ, std::ios_base& (*man)(std::ios_base&))
{
    targ.stream() << man;
    return targ;
}
template<typename CharT>
inline basic_wrap_stringstream<CharT>& operator<<(basic_wrap_stringstream<CharT>& targ,
                                                  std::basic_ostream<CharT>& (*man)(std::basic_ostream<CharT>&))
{
    targ.stream() << man;
    return targ;
}

typedef basic_wrap_stringstream<char> wrap_stringstream;

} // namespace orvex

#endif
