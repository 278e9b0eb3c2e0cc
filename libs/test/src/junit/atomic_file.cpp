// Whole-file replacement with open(2), write(2) and rename(2).
#include "junit/atomic_file.hpp"

#include "junit/fd_writer.hpp"
#include "text/byte_escape.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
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
    std::string const shown = without_controls(path);
    auto const refuse = [&](char const* why) {
        throw std::logic_error(std::string("cannot write the ") + what + " \"" + shown + "\": " + why);
    };

    // A symbolic link's target is written: the link stays a link.
    struct stat st;
    for(int links = 0; ::lstat(m_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++links) {
        char target[4096];
        ssize_t const size = ::readlink(m_path.c_str(), target, sizeof(target) - 1);
        if(size < 0 || links == 40)
            refuse("a symbolic link that cannot be followed");
        target[size] = '\0';
        m_path = target[0] == '/' ? std::string(target) : m_path.substr(0, m_path.rfind('/') + 1) + target;
    }
    m_in_place = false;
    m_fifo = false;
    if(::stat(m_path.c_str(), &st) == 0) {
        if(S_ISDIR(st.st_mode))
            refuse("it is a directory");
        m_fifo = S_ISFIFO(st.st_mode);
        m_in_place = m_fifo || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
        if(!m_in_place && !S_ISREG(st.st_mode))
            refuse("it is not a regular file, a FIFO or a device");
    }

    std::string const pid = std::to_string(static_cast<long>(getpid()));
    m_temporary = m_path + "." + pid + ".tmp";
    m_emergency_temporary = m_path + "." + pid + ".signal.tmp";
    // A FIFO may get its reader later; a device must take writing now.
    if(m_fifo)
        return;
    if(m_in_place) {
        int const fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if(fd < 0)
            refuse(std::strerror(errno));
        ::close(fd);
        return;
    }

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
    if(m_in_place)
        return write_in_place(write, context);
    return replace_through(m_temporary.c_str(), m_path.c_str(), write, context);
}

bool atomic_file::replace_in_emergency(content_writer write, void const* context) const
{
    if(m_in_place)
        return write_in_place(write, context);
    ::unlink(m_temporary.c_str());
    return replace_through(m_emergency_temporary.c_str(), m_path.c_str(), write, context);
}

// A FIFO without a reader is an error, not a wait that never ends: opened
// without blocking, then written blocking.
bool atomic_file::write_in_place(content_writer write, void const* context) const
{
    int const fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (m_fifo ? O_NONBLOCK : 0));
    if(fd < 0)
        return false;
    if(m_fifo) {
        int const flags = ::fcntl(fd, F_GETFL);
        if(flags != -1)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    fd_writer out(fd);
    write(out, context);
    bool const written = out.flush();
    int const saved_errno = errno;
    bool const closed = ::close(fd) == 0;
    errno = written ? errno : saved_errno;
    return written && closed;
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
