// Reading the shard of this process and answering Bazel's sharding protocol.
#include "selection/sharding.hpp"

#include "parameters/usage_error.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// A plain decimal number, digits only, that fits; false otherwise.
bool read_number(std::string const& text, std::size_t& value)
{
    if(text.empty() || text.size() > 9)
        return false;
    value = 0;
    for(char c : text) {
        if(c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

} // namespace

bool find_shard(std::string const& shard_parameter, shard& found)
{
    if(!shard_parameter.empty()) {
        std::size_t const slash = shard_parameter.find('/');
        if(slash == std::string::npos || !read_number(shard_parameter.substr(0, slash), found.m_index)
           || !read_number(shard_parameter.substr(slash + 1), found.m_count) || found.m_count == 0
           || found.m_index >= found.m_count)
            throw usage_error("--shard=" + shard_parameter
                              + " is not INDEX/COUNT with 0 <= INDEX < COUNT (for example 0/3)");
        return true;
    }

    char const* const total = std::getenv("TEST_TOTAL_SHARDS");
    char const* const index = std::getenv("TEST_SHARD_INDEX");
    if(!total && !index)
        return false;
    std::string const total_text = total ? total : "";
    std::string const index_text = index ? index : "";
    if(!read_number(total_text, found.m_count) || !read_number(index_text, found.m_index) || found.m_count == 0
       || found.m_index >= found.m_count)
        throw usage_error("TEST_SHARD_INDEX=" + index_text + " and TEST_TOTAL_SHARDS=" + total_text
                          + " are not a shard: two numbers with 0 <= TEST_SHARD_INDEX < TEST_TOTAL_SHARDS");
    return true;
}

void touch_shard_status_file()
{
    char const* const path = std::getenv("TEST_SHARD_STATUS_FILE");
    if(!path || !*path)
        return;
    int const fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if(fd < 0 || ::futimens(fd, nullptr) != 0) {
        int const error = errno;
        if(fd >= 0)
            ::close(fd);
        throw usage_error(std::string("cannot touch TEST_SHARD_STATUS_FILE=") + path + ": " + std::strerror(error));
    }
    ::close(fd);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
