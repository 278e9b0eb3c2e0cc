// Where a stream keeps its format state, for the inline path of passing
// checks, which restores it as bytes.
#ifndef ORVEX_TEST_SRC_LOG_STREAM_FORMAT_HPP
#define ORVEX_TEST_SRC_LOG_STREAM_FORMAT_HPP

#include <orvex/test/detail/quiet_pass.hpp>

#include <ios>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// The first of the quiet_format_size bytes that hold exactly the stream's
// precision, width and format flags, or null where the standard library
// keeps them otherwise.
unsigned char* locate_format_state(std::ios_base& stream);

// The stream's format state as it is now, as values and as its bytes.
saved_stream_state state_of(std::ios_base& stream);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
