// A buffered writer on a file descriptor that only calls write(2): usable
// from a signal handler.
#ifndef ORVEX_TEST_SRC_JUNIT_FD_WRITER_HPP
#define ORVEX_TEST_SRC_JUNIT_FD_WRITER_HPP

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvex {
namespace unit_test {
namespace junit {

// Microseconds as seconds with three decimals, rounded ("1.235"), into
// text, which holds at least seconds_text_size characters; returns the
// length. No terminator is written. Async-signal-safe.
std::size_t const seconds_text_size = 32;
std::size_t format_seconds(std::uint64_t microseconds, char* text);

class fd_writer {
public:
    explicit fd_writer(int fd) : m_fd(fd), m_used(0), m_ok(true) {}
    fd_writer(fd_writer const&) = delete;
    fd_writer& operator=(fd_writer const&) = delete;

    void put(char const* text, std::size_t size);
    void put(char const* text); // up to its terminator
    void put(std::string const& text) { put(text.data(), text.size()); }
    void put_unsigned(std::uint64_t value);
    // As format_seconds.
    void put_seconds(std::uint64_t microseconds);

    // Writes what is buffered; true when every write succeeded.
    bool flush();

private:
    int m_fd;
    std::size_t m_used;
    bool m_ok;
    char m_buffer[8192];
};

} // namespace junit
} // namespace unit_test
} // namespace orvex

#endif
