// Sharding: the selected cases are dealt out over COUNT processes, and the
// one with INDEX runs only its part (see unit_selection::keep_shard).
#ifndef ORVEX_TEST_SRC_SELECTION_SHARDING_HPP
#define ORVEX_TEST_SRC_SELECTION_SHARDING_HPP

#include <cstddef>
#include <string>

namespace orvex {
namespace unit_test {
namespace ut_detail {

struct shard {
    std::size_t m_index;
    std::size_t m_count;
};

// The shard of this process, from --shard=INDEX/COUNT (ORVEX_TEST_SHARD),
// or else from Bazel's TEST_SHARD_INDEX and TEST_TOTAL_SHARDS. False when
// none is given; throws usage_error for a malformed one.
bool find_shard(std::string const& shard_parameter, shard& found);

// Bazel asks a test that understands sharding to touch the file named by
// TEST_SHARD_STATUS_FILE; throws usage_error when it cannot be written.
void touch_shard_status_file();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
