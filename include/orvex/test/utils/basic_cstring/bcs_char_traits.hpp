// Character traits of basic_cstring.
#ifndef ORVEX_TEST_UTILS_BCS_CHAR_TRAITS_HPP
#define ORVEX_TEST_UTILS_BCS_CHAR_TRAITS_HPP

#include <cstddef>
#include <type_traits>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Characters order as signed values of their own width, so the order of
// `char` does not depend on whether the platform's char is signed.
template<typename CharT>
inline auto bcs_signed_value(CharT c)
{
    typedef typename std::remove_const<CharT>::type char_type;
    typedef typename std::make_signed<char_type>::type signed_type;
    return static_cast<signed_type>(c);
}

template<typename CharT>
struct bcs_char_traits_impl {
    typedef typename std::remove_const<CharT>::type char_type;

    static bool eq(char_type c1, char_type c2) { return c1 == c2; }
    static bool lt(char_type c1, char_type c2) { return bcs_signed_value(c1) < bcs_signed_value(c2); }

    static int compare(char_type const* s1, char_type const* s2, std::size_t n)
    {
        for(std::size_t i = 0; i < n; ++i) {
            if(!eq(s1[i], s2[i]))
                return lt(s1[i], s2[i]) ? -1 : 1;
        }
        return 0;
    }

    static std::size_t length(char_type const* s)
    {
        std::size_t len = 0;
        while(!eq(s[len], char_type()))
            ++len;
        return len;
    }

    static char_type const* find(char_type const* s, std::size_t n, char_type c)
    {
        for(std::size_t i = 0; i < n; ++i) {
            if(eq(s[i], c))
                return s + i;
        }
        return nullptr;
    }
};

} // namespace ut_detail

template<typename CharT>
struct bcs_char_traits : ut_detail::bcs_char_traits_impl<CharT> {};

} // namespace unit_test
} // namespace orvex

#endif
