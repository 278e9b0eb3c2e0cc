// Whole-file replacement with open(2), write(2) and rename(2).
#include "junit/atomic_file.hpp"

#include "junit/fd_writer.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace orvex {
namespace unit_test {
namespace junit {

void atomic_file::prepare(std::string const& path, char const* what)
{
    // From the directory the run started in, whatever directory a test
    // changes to.
    m_path = path;
    if(!path.empty() && path[0] != '/') {
        char cwd[4096];
        if(getcwd(cwd, sizeof(cwd)))
            m_path = std::string(cwd) + '/' + path;
    }
    std::string const pid = std::to_string(static_cast<long>(getpid()));
    m_temporary = m_path + "." + pid + ".tmp";
    m_emergency_temporary = m_path + "." + pid + ".signal.tmp";

    // A trial file now, so that a directory that cannot take the file is an
    // error before any test runs.
    int const fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if(fd < 0)
        throw std::logic_error(std::string("cannot write the ") + what + " \"" + path + "\": " + std::strerror(errno));
    ::close(fd);
    ::unlink(m_temporary.c_str());
}

bool atomic_file::replace(content_writer write, void const* context) const
{
    return replace_through(m_temporary.c_str(), m_path.c_str(), write, context);
}

bool atomic_file::replace_in_emergency(content_writer write, void const* context) const
{
    ::unlink(m_temporary.c_str());
    return replace_through(m_emergency_temporary.c_str(), m_path.c_str(), write, context);
}

bool atomic_file::replace_through(char const* temporary, char const* path, content_writer write, void const* context)
{
    int const fd = ::open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if(fd < 0)
        return false;

    fd_writer out(fd);
    write(out, context);
    bool const written = out.flush();
    int const saved_errno = errno;
    bool const closed = ::close(fd) == 0;
    if(!written || !closed) {
        ::unlink(temporary);
        errno = written ? errno : saved_errno;
        return false;
    }
    if(::rename(temporary, path) != 0) {
        int const rename_errno = errno;
        ::unlink(temporary);
        errno = rename_errno;
        return false;
    }
    return true;
}

} // namespace junit
} // namespace unit_test
} // namespace orvex
