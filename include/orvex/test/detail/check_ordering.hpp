// The comparison checks: ==, !=, <, <=, > and >= with both values printed
// when the check fails, and operands that may hold unparenthesised commas
// (std::vector<int>{1, 2}, std::pair<int, int>(1, 2)): the macros hand all
// of them on to one call, which splits the source text only when the log
// shows the check.
#ifndef ORVEX_TEST_DETAIL_CHECK_ORDERING_HPP
#define ORVEX_TEST_DETAIL_CHECK_ORDERING_HPP

#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/type_traits.hpp>

#include <cstddef>

namespace orvex {
namespace test_tools {
namespace tt_detail {

// Two C strings of the same character type: <0, 0 or >0 as their texts
// order; a null string orders before any other and equals only itself.
ORVEX_TEST_API int compare_c_strings(char const* left, char const* right);
ORVEX_TEST_API int compare_c_strings(wchar_t const* left, wchar_t const* right);

// The comparison a check type names, as the plain expression computes it,
// without the warnings its instantiation raises (see
// ORVEX_TT_COMPARISON_WARNINGS_OFF).

ORVEX_TT_COMPARISON_WARNINGS_OFF
template<check_type CT, typename Left, typename Right>
inline bool compare_plain(Left&& left, Right&& right)
{
    if constexpr(CT == CHECK_EQUAL)
        return static_cast<bool>(static_cast<Left&&>(left) == static_cast<Right&&>(right));
    else if constexpr(CT == CHECK_NE)
        return static_cast<bool>(static_cast<Left&&>(left) != static_cast<Right&&>(right));
    else if constexpr(CT == CHECK_LT)
        return static_cast<bool>(static_cast<Left&&>(left) < static_cast<Right&&>(right));
    else if constexpr(CT == CHECK_LE)
        return static_cast<bool>(static_cast<Left&&>(left) <= static_cast<Right&&>(right));
    else if constexpr(CT == CHECK_GT)
        return static_cast<bool>(static_cast<Left&&>(left) > static_cast<Right&&>(right));
    else
        return static_cast<bool>(static_cast<Left&&>(left) >= static_cast<Right&&>(right));
}
ORVEX_TT_COMPARISON_WARNINGS_ON

// Two C strings compare by content, as in the equality check; everything
// else with the operator.
template<check_type CT, typename Left, typename Right>
inline bool compare_values(Left const& left, Right const& right)
{
    if constexpr(CT == CHECK_EQUAL)
        return static_cast<bool>(equal_values(left, right));
    else if constexpr(CT == CHECK_NE && traits::is_array<Left>::value && traits::is_array<Right>::value)
        return !static_cast<bool>(equal_values(left, right));
    else if constexpr(c_string_kind<Left>::value != 0 && c_string_kind<Left>::value == c_string_kind<Right>::value)
        return compare_plain<CT>(compare_c_strings(static_cast<typename c_string_kind<Left>::type>(left),
                                                   static_cast<typename c_string_kind<Right>::type>(right)),
                                 0);
    else
        return compare_plain<CT>(left, right);
}

// Splits `operands` into the two source texts and writes the entry.
ORVEX_TEST_API void check_compared_texts(bool passed, char const* operands, value_text const& left_val,
                                         value_text const& right_val, char const* file_name, std::size_t line_num,
                                         tool_level tl, check_type ct);

// What writes the entry of a comparison from the printed values:
// check_compared_texts here, the decomposed ORVEX_CHECK's own writer.
typedef void (*compared_writer)(bool passed, char const* descr, value_text const& left_val,
                                value_text const& right_val, char const* file_name, std::size_t line_num,
                                tool_level tl, check_type ct);

// Left and Right are given by the caller: a reference to a value, or a copy
// of a scalar, which stays in registers on the passing path.
template<compared_writer Write, typename Left, typename Right>
ORVEX_TT_NOINLINE void report_compared(bool passed, Left left, Right right, char const* descr, char const* file_name,
                                       std::size_t line_num, tool_level tl, check_type ct)
{
    if(settled_out_of_line(passed, file_name, line_num, tl))
        return;
    value_text left_val, right_val;
    if(!passed) {
        print_to_text(left_val, left);
        print_to_text(right_val, right);
    }
    Write(passed, descr, left_val, right_val, file_name, line_num, tl, ct);
}

// Each call hands a constant outcome, so that the passing path keeps no
// result object alive and computes no bool.
template<check_type CT, typename Left, typename Right>
inline void check_compared(char const* operands, char const* file_name, std::size_t line_num, tool_level tl,
                           Left const& left, Right const& right)
{
    if(!compare_values<CT>(left, right))
        report_compared<check_compared_texts, Left const&, Right const&>(false, left, right, operands, file_name,
                                                                         line_num, tl, CT);
    else if(!unit_test::ut_detail::try_inline_pass(file_name))
        report_compared<check_compared_texts, Left const&, Right const&>(true, left, right, operands, file_name,
                                                                         line_num, tl, CT);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

// Each user-facing macro turns its operands into text itself, so that the
// text shows the source and not the expansion.
#define ORVEX_TT_COMPARED(TL, CT, D, ...)                                                                             \
    ::orvex::test_tools::tt_detail::check_compared<::orvex::test_tools::tt_detail::CT>(                               \
        D, ORVEX_TT_FILE, __LINE__, ::orvex::test_tools::tt_detail::TL, __VA_ARGS__)

#define ORVEX_WARN_NE(...) ORVEX_TT_COMPARED(WARN, CHECK_NE, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_CHECK_NE(...) ORVEX_TT_COMPARED(CHECK, CHECK_NE, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_REQUIRE_NE(...) ORVEX_TT_COMPARED(REQUIRE, CHECK_NE, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_WARN_LT(...) ORVEX_TT_COMPARED(WARN, CHECK_LT, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_CHECK_LT(...) ORVEX_TT_COMPARED(CHECK, CHECK_LT, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_REQUIRE_LT(...) ORVEX_TT_COMPARED(REQUIRE, CHECK_LT, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_WARN_LE(...) ORVEX_TT_COMPARED(WARN, CHECK_LE, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_CHECK_LE(...) ORVEX_TT_COMPARED(CHECK, CHECK_LE, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_REQUIRE_LE(...) ORVEX_TT_COMPARED(REQUIRE, CHECK_LE, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_WARN_GT(...) ORVEX_TT_COMPARED(WARN, CHECK_GT, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_CHECK_GT(...) ORVEX_TT_COMPARED(CHECK, CHECK_GT, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_REQUIRE_GT(...) ORVEX_TT_COMPARED(REQUIRE, CHECK_GT, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_WARN_GE(...) ORVEX_TT_COMPARED(WARN, CHECK_GE, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_CHECK_GE(...) ORVEX_TT_COMPARED(CHECK, CHECK_GE, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_REQUIRE_GE(...) ORVEX_TT_COMPARED(REQUIRE, CHECK_GE, #__VA_ARGS__, __VA_ARGS__)

#endif
