// Output sinks: the standard streams or a file.
#include "sinks/output_sink.hpp"

#include "output_paths/output_paths.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace orvex {
namespace unit_test {
namespace sinks {

void output_sink::open(const_string name, std::ostream& default_stream, char const* what,
                       output_sink const* same_file_as)
{
    if(name.is_empty()) {
        m_stream = &default_stream;
        m_terminal = isatty(&default_stream == &std::cerr ? STDERR_FILENO : STDOUT_FILENO) == 1;
        return;
    }
    if(name == "stdout") {
        m_stream = &std::cout;
        m_terminal = isatty(STDOUT_FILENO) == 1;
        return;
    }
    if(name == "stderr") {
        m_stream = &std::cerr;
        m_terminal = isatty(STDERR_FILENO) == 1;
        return;
    }

    m_path.assign(name.begin(), name.size());
    if(same_file_as && !same_file_as->m_path.empty() && output_paths::same_file(same_file_as->m_path, m_path)) {
        m_stream = same_file_as->m_stream;
        m_terminal = same_file_as->m_terminal;
        return;
    }

    // Opened with open(2) first: the error it gives is the one to report,
    // and the descriptor tells later whether the file is a terminal.
    int const fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if(fd < 0) {
        throw std::logic_error(std::string("cannot open the ") + what + " \"" + m_path
                               + "\": " + std::strerror(errno));
    }
    m_terminal = isatty(fd) == 1;
    ::close(fd);

    m_file.open(m_path.c_str(), std::ios_base::out | std::ios_base::trunc);
    if(!m_file) {
        throw std::logic_error(std::string("cannot open the ") + what + " \"" + m_path + "\"");
    }
    m_stream = &m_file;
}

} // namespace sinks
} // namespace unit_test
} // namespace orvex
