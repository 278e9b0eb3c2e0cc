// Writing a basic_cstring to an output stream.
#ifndef ORVEX_TEST_UTILS_BASIC_CSTRING_IO_HPP
#define ORVEX_TEST_UTILS_BASIC_CSTRING_IO_HPP

#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <ostream>
#include <string_view>

namespace orvex {
namespace unit_test {

// Written as a string of those characters, so that the stream's width and
// fill apply as for any string; a string view of the range does that without
// a copy.
template<typename CharT1, typename Tr, typename CharT2>
inline std::basic_ostream<CharT1, Tr>& operator<<(std::basic_ostream<CharT1, Tr>& os, basic_cstring<CharT2> const& str)
{
    typedef typename basic_cstring<CharT2>::value_type value_type;
    os << std::basic_string_view<value_type>(str.begin(), str.size());
    return os;
}

} // namespace unit_test
} // namespace orvex

#endif
