// Forward declarations of the non-owning character range.
#ifndef ORVEX_TEST_UTILS_BASIC_CSTRING_FWD_HPP
#define ORVEX_TEST_UTILS_BASIC_CSTRING_FWD_HPP

namespace orvex {
namespace unit_test {

template<typename CharT>
class basic_cstring;
typedef basic_cstring<char const> const_string;
typedef const_string const literal_string;

} // namespace unit_test
} // namespace orvex

#endif
