// The signal-safe writer.
#include "junit/fd_writer.hpp"

#include <cerrno>

#include <unistd.h>

namespace orvex {
namespace unit_test {
namespace junit {

namespace {

// The decimal digits of value into text; returns their number.
std::size_t format_unsigned(std::uint64_t value, char* text)
{
    // 20 digits is the most a 64-bit value needs, so 24 are enough.
    char digits[24];
    std::size_t n = 0;
    do {
        // The lowest digit comes out first, so the digits fill the array from its end: 407 stores
        // 7, then 0, then 4 before it. The loop runs once even for zero, which gives "0".
        digits[sizeof(digits) - 1 - n] = static_cast<char>('0' + value % 10);
        value /= 10;
        ++n;
    } while(value > 0);
    for(std::size_t i = 0; i < n; ++i)
        text[i] = digits[sizeof(digits) - n + i];
    return n;
}

} // namespace

std::size_t format_seconds(std::uint64_t microseconds, char* text)
{
    // Adding 500 rounds to the nearest millisecond: 1234567 becomes 1235 and reads 1.235, while
    // 999500 carries into 1.000.
    std::uint64_t const milliseconds = (microseconds + 500) / 1000;
    std::size_t const n = format_unsigned(milliseconds / 1000, text);
    std::uint64_t const fraction = milliseconds % 1000;
    text[n] = '.';
    text[n + 1] = static_cast<char>('0' + fraction / 100);
    text[n + 2] = static_cast<char>('0' + fraction / 10 % 10);
    text[n + 3] = static_cast<char>('0' + fraction % 10);
    return n + 4;
}

void fd_writer::put(char const* text, std::size_t size)
{
    while(size > 0) {
        // A full buffer is written only when more text waits, so the last part stays here until
        // the caller flushes. If this flush fails, the rest of the text is dropped.
        if(m_used == sizeof(m_buffer) && !flush())
            return;
        std::size_t const room = sizeof(m_buffer) - m_used;
        std::size_t const n = size < room ? size : room;
        for(std::size_t i = 0; i < n; ++i)
            m_buffer[m_used + i] = text[i];
        m_used += n;
        text += n;
        size -= n;
    }
}

void fd_writer::put(char const* text)
{
    std::size_t size = 0;
    while(text[size] != '\0')
        ++size;
    put(text, size);
}

void fd_writer::put_unsigned(std::uint64_t value)
{
    char text[seconds_text_size];
    put(text, format_unsigned(value, text));
}

void fd_writer::put_seconds(std::uint64_t microseconds)
{
    char text[seconds_text_size];
    put(text, format_seconds(microseconds, text));
}

bool fd_writer::flush()
{
    std::size_t done = 0;
    // A write may take only part of the range, so the loop resumes at done.
    while(m_ok && done < m_used) {
        ssize_t const n = ::write(m_fd, m_buffer + done, m_used - done);
        if(n < 0) {
            if(errno == EINTR)
                continue;
            m_ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    // The buffer is emptied after a failure too. m_ok stays false, so every later flush reports
    // the early failure.
    m_used = 0;
    return m_ok;
}

} // namespace junit
} // namespace unit_test
} // namespace orvex
