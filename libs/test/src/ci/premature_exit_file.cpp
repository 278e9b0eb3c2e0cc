// The premature exit file.
#include "ci/premature_exit_file.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace orvex {
namespace unit_test {
namespace ci {

// Creates the empty file at test_start and unlinks it at test_finish, so a process that ends
// between them leaves it behind.
void premature_exit_file::test_start(counter_t)
{
    int const fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // A failed open only warns: the run goes on without the file.
    if(fd < 0) {
        std::cerr << "Orvex.Test warning: cannot create the premature exit file \"" << m_path
                  << "\": " << std::strerror(errno) << std::endl;
        return;
    }
    ::close(fd);
}

void premature_exit_file::test_finish()
{
    ::unlink(m_path.c_str());
}

} // namespace ci
} // namespace unit_test
} // namespace orvex
