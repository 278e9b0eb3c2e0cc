// Reading the shard of this process and answering Bazel's sharding protocol.
#include "selection/sharding.hpp"

#include "parameters/usage_error.hpp"
#include "text/byte_escape.hpp"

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

// Finds which shard this process runs, from the --shard parameter or else from Bazel's environment
// variables, and touches the status file Bazel names. Both sources pass through read_shard, so the
// same range rules hold for them and only the wording of the error differs. The enumerators keep a
// number that is too large apart from text that is no number, because each gets its own message.
enum number_reading { number_read, not_a_number, number_too_large };

// A plain decimal number, digits only, that fits std::size_t.
number_reading read_number(std::string const& text, std::size_t& value)
{
    if(text.empty())
        return not_a_number;
    std::size_t const largest = static_cast<std::size_t>(-1);
    // Only noted, so that the scan goes on: a later character that is no digit still makes the
    // whole text not_a_number.
    bool too_large = false;
    value = 0;
    for(char c : text) {
        if(c < '0' || c > '9')
            return not_a_number;
        std::size_t const digit = static_cast<std::size_t>(c - '0');
        // Tests before multiplying, so nothing wraps around. If the largest value were 255, after
        // 25 a digit 5 would pass, as (255 - 5) / 10 is 25, but a 6 would not, as (255 - 6) / 10
        // is 24.
        if(value > (largest - digit) / 10)
            too_large = true;
        else
            value = value * 10 + digit;
    }
    return too_large ? number_too_large : number_read;
}

// Both numbers read, and the index below the count; throws usage_error
// with what is wrong, what introducing it.
void read_shard(std::string const& index_text, std::string const& count_text, shard& found, std::string const& what,
                char const* expected)
{
    number_reading const index = read_number(index_text, found.m_index);
    number_reading const count = read_number(count_text, found.m_count);
    if(index == number_too_large || count == number_too_large)
        throw usage_error(what + " holds a number larger than " + std::to_string(static_cast<std::size_t>(-1))
                          + ", the largest shard number");
    // The reading results are tested first because read_number leaves the value untouched for an
    // empty text. 0/1 passes; 3/3 and 0/0 do not.
    if(index != number_read || count != number_read || found.m_count == 0 || found.m_index >= found.m_count)
        throw usage_error(what + expected);
}

} // namespace

bool find_shard(std::string const& shard_parameter, shard& found)
{
    if(!shard_parameter.empty()) {
        // Splits at the first slash, so "1/2/3" leaves "2/3" as the count, which is refused as no
        // number.
        std::size_t const slash = shard_parameter.find('/');
        std::string const what = "--shard=" + without_controls(shard_parameter);
        char const* const expected = " is not INDEX/COUNT with 0 <= INDEX < COUNT (for example 0/3)";
        if(slash == std::string::npos)
            throw usage_error(what + expected);
        read_shard(shard_parameter.substr(0, slash), shard_parameter.substr(slash + 1), found, what, expected);
        return true;
    }

    char const* const total = std::getenv("TEST_TOTAL_SHARDS");
    char const* const index = std::getenv("TEST_SHARD_INDEX");
    // One variable alone already means sharding: the missing one is read as empty text and
    // refused, so a half-set environment does not run the whole tree.
    if(!total && !index)
        return false;
    std::string const total_text = total ? total : "";
    std::string const index_text = index ? index : "";
    read_shard(index_text, total_text, found,
               "TEST_SHARD_INDEX=" + without_controls(index_text)
                   + " and TEST_TOTAL_SHARDS=" + without_controls(total_text),
               " are not a shard: two numbers with 0 <= TEST_SHARD_INDEX < TEST_TOTAL_SHARDS");
    return true;
}

void touch_shard_status_file()
{
    char const* const path = std::getenv("TEST_SHARD_STATUS_FILE");
    if(!path || !*path)
        return;
    // Opened without O_TRUNC, so an existing file keeps its contents; futimens with a null pointer
    // then sets its times to now, which opening alone would not do.
    int const fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if(fd < 0 || ::futimens(fd, nullptr) != 0) {
        // Saved before close, which may overwrite errno.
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
