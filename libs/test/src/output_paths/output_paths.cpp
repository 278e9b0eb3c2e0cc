// Comparing output files by identity.
#include "output_paths/output_paths.hpp"

#include "text/byte_escape.hpp"

#include <climits>
#include <cstdlib>
#include <stdexcept>

#include <sys/stat.h>

namespace orvex {
namespace unit_test {
namespace output_paths {

namespace {

// Which members count depends on exists: device and inode for a file that is there, resolved for
// one that is not; the others then hold zeros or an empty string.
struct identity {
    bool exists;
    dev_t device;
    ino_t inode;
    std::string resolved; // for a file not there yet: its folder resolved, and its name
};

identity identify(std::string const& path)
{
    struct stat st;
    if(::stat(path.c_str(), &st) == 0)
        return identity{true, st.st_dev, st.st_ino, std::string()};
    std::string::size_type const slash = path.rfind('/');
    // The folder keeps its slash, so "/a.xml" gives "/" rather than an empty name, while a bare
    // "a.xml" gives ".".
    std::string const folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    std::string const name = slash == std::string::npos ? path : path.substr(slash + 1);
    char resolved[PATH_MAX];
    if(::realpath(folder.c_str(), resolved))
        return identity{false, 0, 0, std::string(resolved) + '/' + name};
    // The folder cannot be resolved either, so the path as spelled is all that is left to compare.
    return identity{false, 0, 0, path};
}

bool is_file_name(std::string const& sink)
{
    return !sink.empty() && sink != "stdout" && sink != "stderr";
}

void refuse_if_same(std::string const& junit_file, std::string const& sink, char const* what, char const* lost)
{
    if(is_file_name(sink) && same_file(junit_file, sink))
        throw std::logic_error("the JUnit file \"" + without_controls(junit_file) + "\" and the " + what + " \""
                               + without_controls(sink) + "\" are the same file: the JUnit file would replace "
                               + lost);
}

} // namespace

bool same_file(std::string const& a, std::string const& b)
{
    identity const x = identify(a);
    identity const y = identify(b);
    if(x.exists != y.exists)
        return false;
    // The inode number alone would not do, as two file systems can use the same one.
    return x.exists ? x.device == y.device && x.inode == y.inode : x.resolved == y.resolved;
}

void refuse_shared_files(std::string const& log_sink, std::string const& report_sink, std::string const& junit_file)
{
    // Without a JUnit file nothing is compared. The log sink is checked first, so it is the one
    // named when all three are the same file.
    if(junit_file.empty())
        return;
    refuse_if_same(junit_file, log_sink, "log sink", "the log");
    refuse_if_same(junit_file, report_sink, "report sink", "the report");
}

} // namespace output_paths
} // namespace unit_test
} // namespace orvex
