// A file replaced as a whole: written under a temporary name in the same
// directory and renamed over the target, so that a reader sees the previous
// complete file or the new complete one, never a part. Only a regular file,
// or none, is replaced: a FIFO or a device is written in place, a symbolic
// link's target is written (the link stays), and anything else (a
// directory, a socket) is refused when the file is prepared.
#ifndef ORVEX_TEST_SRC_JUNIT_ATOMIC_FILE_HPP
#define ORVEX_TEST_SRC_JUNIT_ATOMIC_FILE_HPP

#include <string>

namespace orvex {
namespace unit_test {
namespace junit {

class fd_writer;

class atomic_file {
public:
    typedef void (*content_writer)(fd_writer& out, void const* context);

    // Sets the target and the temporary names (they hold the process id).
    // Throws std::logic_error, naming what, when the directory cannot take
    // a new file or the path names what cannot be written.
    void prepare(std::string const& path, char const* what);

    // Writes the content through the temporary name and renames it; true
    // when the target was replaced, else errno tells why. The emergency
    // form uses a temporary name of its own and first removes the usual one,
    // which an interrupted write may have left: it is async-signal-safe when
    // write is.
    bool replace(content_writer write, void const* context) const;
    bool replace_in_emergency(content_writer write, void const* context) const;

    std::string const& path() const { return m_path; }

private:
    static bool replace_through(char const* temporary, char const* path, content_writer write, void const* context);
    bool write_in_place(content_writer write, void const* context) const;

    std::string m_path;
    // A FIFO or a device: opened and written, never replaced.
    bool m_in_place = false;
    bool m_fifo = false;
    std::string m_temporary;
    std::string m_emergency_temporary;
};

} // namespace junit
} // namespace unit_test
} // namespace orvex

#endif
