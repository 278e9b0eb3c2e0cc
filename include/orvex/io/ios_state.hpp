// ios_base_all_saver: records a stream's format flags, precision and width,
// and puts them back on restore() and on destruction.
#ifndef ORVEX_IO_IOS_STATE_HPP
#define ORVEX_IO_IOS_STATE_HPP

#include <ios>

namespace orvex {
namespace io {

class ios_base_all_saver {
public:
    explicit ios_base_all_saver(std::ios_base& s)
        : m_stream(s), m_flags(s.flags()), m_precision(s.precision()), m_width(s.width())
    {}
    ~ios_base_all_saver() { restore(); }

    // Width first, then precision, then flags. Fill and locale are left alone.
    void restore()
    {
        m_stream.width(m_width);
        m_stream.precision(m_precision);
        m_stream.flags(m_flags);
    }

private:
    ios_base_all_saver(ios_base_all_saver const&) = delete;
    ios_base_all_saver& operator=(ios_base_all_saver const&) = delete;

    std::ios_base& m_stream;
    std::ios_base::fmtflags const m_flags;
    std::streamsize const m_precision;
    std::streamsize const m_width;
};

} // namespace io
} // namespace orvex

#endif
