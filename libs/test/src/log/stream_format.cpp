// The format state of a stream located through the standard library's own
// members: libstdc++ keeps precision, width and flags side by side.
#include "log/stream_format.hpp"

#include <orvex/test/detail/quiet_pass.hpp>

#include <cstring>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

#if defined(__GLIBCXX__)
// The protected members, named through a derived class.
struct format_members : std::ios_base {
    // Access to a protected member is allowed when it is named through the derived class, yet the
    // resulting pointer belongs to ios_base and so applies to any stream. No format_members object
    // is ever made.
    static std::streamsize std::ios_base::*precision() { return &format_members::_M_precision; }
    static std::streamsize std::ios_base::*width() { return &format_members::_M_width; }
    static std::ios_base::fmtflags std::ios_base::*flags() { return &format_members::_M_flags; }
};
#endif

template<typename T>
unsigned char* bytes_of(T& object)
{
    return reinterpret_cast<unsigned char*>(&object);
}

} // namespace

unsigned char* locate_format_state(std::ios_base& stream)
{
#if defined(__GLIBCXX__)
    unsigned char* const precision = bytes_of(stream.*format_members::precision());
    unsigned char* const width = bytes_of(stream.*format_members::width());
    unsigned char* const flags = bytes_of(stream.*format_members::flags());
    // The three fields must follow each other without gaps and fill the saved size exactly: with
    // 8-byte streamsize and 4-byte flags that is 8 + 8 + 4 = 20 bytes. Any other layout falls
    // through to null, so bytes are never copied over a neighbouring member.
    if(width == precision + sizeof(std::streamsize) && flags == width + sizeof(std::streamsize)
       && 2 * sizeof(std::streamsize) + sizeof(std::ios_base::fmtflags) == quiet_format_size)
        return precision;
#else
    (void)stream;
#endif
    return nullptr;
}

saved_stream_state state_of(std::ios_base& stream)
{
    // The record keeps the stream's address, so the stream must outlive it. The bytes are filled
    // only when the layout was recognised; the values are always there.
    saved_stream_state state = {&stream,
                                static_cast<unsigned long>(stream.flags()),
                                stream.precision(),
                                stream.width(),
                                locate_format_state(stream),
                                {}};
    if(state.m_format)
        std::memcpy(state.m_format_bytes, state.m_format, quiet_format_size);
    return state;
}

void saved_stream_state::restore_on(std::ios_base& stream) const
{
    // Works from the values and not the bytes, so it suits every standard library and also a
    // stream other than the one saved.
    stream.width(m_width);
    stream.precision(m_precision);
    stream.flags(static_cast<std::ios_base::fmtflags>(m_flags));
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
