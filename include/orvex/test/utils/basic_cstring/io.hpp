// Writing a basic_cstring to an output stream.
#ifndef ORVEX_TEST_UTILS_BASIC_CSTRING_IO_HPP
#define ORVEX_TEST_UTILS_BASIC_CSTRING_IO_HPP

#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <ostream>

namespace orvex {
namespace unit_test {

// Goes through std::string so that the stream's width and fill apply as for
// any string.
template<typename CharT1, typename Tr, typename CharT2>
inline std::basic_ostream<CharT1, Tr>& operator<<(std::basic_ostream<CharT1, Tr>& os, basic_cstring<CharT2> const& str)
{
    typedef typename basic_cstring<CharT2>::value_type value_type;
    std::basic_string<value_type> const copy(str.begin(), str.size());
    os << copy;
    return os;
}

} // namespace unit_test
} // namespace orvex

#endif
