// Case-insensitive order of basic_cstring.
#ifndef ORVEX_TEST_UTILS_BASIC_CSTRING_COMPARE_HPP
#define ORVEX_TEST_UTILS_BASIC_CSTRING_COMPARE_HPP

#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <cctype>

namespace orvex {
namespace unit_test {
namespace ut_detail {

template<typename CharT>
struct case_ins {
    typedef typename std::remove_const<CharT>::type char_type;

    // toupper takes the character's value as unsigned char, as the C library requires.
    static char_type upper(char_type c) { return static_cast<char_type>(std::toupper(static_cast<unsigned char>(c))); }

    static bool eq(char_type c1, char_type c2) { return upper(c1) == upper(c2); }
    static bool lt(char_type c1, char_type c2) { return bcs_signed_value(upper(c1)) < bcs_signed_value(upper(c2)); }

    static int compare(char_type const* s1, char_type const* s2, std::size_t n)
    {
        for(std::size_t i = 0; i < n; ++i) {
            if(!eq(s1[i], s2[i]))
                return lt(s1[i], s2[i]) ? -1 : 1;
        }
        return 0;
    }
};

} // namespace ut_detail

// The length-first order of basic_cstring with letter case ignored.
template<typename CharT>
struct case_ins_less {
    bool operator()(basic_cstring<CharT> x, basic_cstring<CharT> y) const
    {
        if(x.size() != y.size())
            return x.size() < y.size();
        return ut_detail::case_ins<CharT>::compare(x.begin(), y.begin(), x.size()) < 0;
    }
};

// The case-insensitive equality that matches case_ins_less (the parameters'
// names of values use it).
template<typename CharT>
inline bool case_ins_eq(basic_cstring<CharT> x, basic_cstring<CharT> y)
{
    return x.size() == y.size() && ut_detail::case_ins<CharT>::compare(x.begin(), y.begin(), x.size()) == 0;
}

} // namespace unit_test
} // namespace orvex

#endif
