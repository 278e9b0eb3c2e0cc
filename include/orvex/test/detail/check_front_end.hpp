// The typed half of each check form: it evaluates the operands, settles a
// check whose entry the log will not show, and hands the rest the texts the
// assertion routine writes.
#ifndef ORVEX_TEST_DETAIL_CHECK_FRONT_END_HPP
#define ORVEX_TEST_DETAIL_CHECK_FRONT_END_HPP

#include <orvex/test/detail/check_routine.hpp>
#include <orvex/test/detail/check_site.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/quiet_pass.hpp>
#include <orvex/test/detail/type_traits.hpp>
#include <orvex/test/detail/value_printers.hpp>

#include <climits>
#include <cstddef>

// Keeps the text-building half of a check out of the caller.
#define ORVEX_TT_NOINLINE __attribute__((noinline))

namespace orvex {
namespace test_tools {
namespace tt_detail {

// Whether the log would show the entry of a check with this outcome.
ORVEX_TEST_API bool entry_shown(bool passed, tool_level tl);

// Everything a check does when the log will not show its entry.
void check_without_entry(bool passed, char const* file_name, std::size_t line_num, tool_level tl);

// The out-of-line half of the gate below: settles the check with
// check_without_entry when the log will not show its entry.
ORVEX_TEST_API bool settled_out_of_line(bool passed, char const* file_name, std::size_t line_num, tool_level tl);

// The gate every check form passes before it builds any text: true when the
// check is settled because the log will not show its entry (a quiet pass
// inline, anything else out of line), false when the caller must build the
// texts and call the assertion routine. file_name comes from ORVEX_TT_FILE,
// as it does for every check form: the inline path keeps it as the site.
inline bool settled_without_entry(bool passed, char const* file_name, std::size_t line_num, tool_level tl)
{
    return (passed && unit_test::ut_detail::try_inline_pass(file_name))
           || settled_out_of_line(passed, file_name, line_num, tl);
}

// A check described by a fixed text.
ORVEX_TEST_API void check_text(predicate_result const& pr, char const* descr, char const* file_name,
                               std::size_t line_num, tool_level tl, check_type ct);

inline predicate_result to_predicate(predicate_result const& pr)
{
    return pr;
}
template<typename P>
inline predicate_result to_predicate(P const& p)
{
    return predicate_result(static_cast<bool>(p));
}

template<typename P>
inline void check_pred(P const& p, char const* descr, char const* file_name, std::size_t line_num, tool_level tl)
{
    if constexpr(traits::is_same<P, predicate_result>::value) {
        if(p && unit_test::ut_detail::try_inline_pass(file_name))
            return;
        check_text(p, descr, file_name, line_num, tl, CHECK_PRED);
    } else {
        bool const passed = static_cast<bool>(p);
        if(passed && unit_test::ut_detail::try_inline_pass(file_name))
            return;
        check_text(predicate_result(passed), descr, file_name, line_num, tl, CHECK_PRED);
    }
}

// 1 for a C string of char, 2 of wchar_t, 3, 4 and 5 of char16_t, char32_t
// and char8_t, 0 for anything else.
template<typename T>
struct c_string_kind {
    typedef typename print_as<T>::type type;
    static constexpr int value = traits::is_same<type, char const*>::value       ? 1
                                 : traits::is_same<type, wchar_t const*>::value  ? 2
                                 : traits::is_same<type, char16_t const*>::value ? 3
                                 : traits::is_same<type, char32_t const*>::value ? 4
#if defined(__cpp_char8_t)
                                 : traits::is_same<type, char8_t const*>::value ? 5
#endif
                                                                                : 0;
};

// Two C strings of char16_t, char32_t or char8_t: <0, 0 or >0 as their
// texts order; a null string orders before any other.
template<typename Char>
inline int compare_c_strings(Char const* left, Char const* right)
{
    if(!left || !right)
        return left == right ? 0 : left ? 1 : -1;
    for(; *left && *left == *right; ++left, ++right) {
    }
    return *left == *right ? 0 : *left < *right ? -1 : 1;
}

// A comparison of two operands, one of which was a literal in the source (3
// against an unsigned or a float value), raises warnings where the
// template compares them that the plain expression would not: these are
// off there.
#if defined(__clang__)
#define ORVEX_TT_COMPARISON_WARNINGS_OFF                                                                              \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wsign-compare\"")                           \
        _Pragma("clang diagnostic ignored \"-Wconversion\"") _Pragma("clang diagnostic ignored \"-Wfloat-equal\"")    \
            _Pragma("clang diagnostic ignored \"-Wimplicit-int-float-conversion\"")                                   \
                _Pragma("clang diagnostic ignored \"-Wdouble-promotion\"")
#define ORVEX_TT_COMPARISON_WARNINGS_ON _Pragma("clang diagnostic pop")
#else
#define ORVEX_TT_COMPARISON_WARNINGS_OFF                                                                              \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wsign-compare\"")                               \
        _Pragma("GCC diagnostic ignored \"-Wconversion\"") _Pragma("GCC diagnostic ignored \"-Wfloat-equal\"")        \
            _Pragma("GCC diagnostic ignored \"-Wfloat-conversion\"")                                                  \
                _Pragma("GCC diagnostic ignored \"-Wdouble-promotion\"")
#define ORVEX_TT_COMPARISON_WARNINGS_ON _Pragma("GCC diagnostic pop")
#endif

// left == right as the plain expression would compare.
ORVEX_TT_COMPARISON_WARNINGS_OFF
template<typename Left, typename Right>
inline bool values_equal(Left const& left, Right const& right)
{
    return static_cast<bool>(left == right);
}
ORVEX_TT_COMPARISON_WARNINGS_ON

template<typename Left, typename Right>
inline predicate_result equal_values(Left const& left, Right const& right);

// Two C arrays are equal when they have the same size and equal elements.
template<typename Left, typename Right>
inline bool arrays_equal(Left const& left, Right const& right)
{
    if constexpr(traits::extent<Left>::value != traits::extent<Right>::value) {
        return false;
    } else {
        for(std::size_t i = 0; i < traits::extent<Left>::value; ++i) {
            if(!equal_values(left[i], right[i]))
                return false;
        }
        return true;
    }
}

// Two C strings compare by content, two C arrays element by element,
// everything else with ==.
template<typename Left, typename Right>
inline predicate_result equal_values(Left const& left, Right const& right)
{
    typedef typename c_string_kind<Left>::type left_string;
    if constexpr(c_string_kind<Left>::value >= 3 && c_string_kind<Left>::value == c_string_kind<Right>::value)
        return compare_c_strings(static_cast<left_string>(left), static_cast<left_string>(right)) == 0;
    else if constexpr(c_string_kind<Left>::value != 0 && c_string_kind<Left>::value == c_string_kind<Right>::value)
        return equal_impl(static_cast<left_string>(left), static_cast<typename c_string_kind<Right>::type>(right));
    else if constexpr(traits::is_array<Left>::value && traits::is_array<Right>::value)
        return predicate_result(arrays_equal(left, right));
    else
        return predicate_result(values_equal(left, right));
}

// |a - b| is at most tolerance percent of |a| and of |b|; NaN is close to
// nothing. Computed without overflow, underflow or division by zero.
ORVEX_TEST_API bool close_enough(long double a, long double b, long double tolerance_percent);
// |v| is at most tolerance; NaN is small for nothing.
ORVEX_TEST_API bool small_enough(long double v, long double tolerance);

template<typename Left, typename Right, typename Tolerance>
inline void check_close(Left const& left, Right const& right, Tolerance const& tolerance, char const* left_descr,
                        char const* right_descr, char const* toler_descr, char const* file_name, std::size_t line_num,
                        tool_level tl)
{
    bool const passed = close_enough(static_cast<long double>(left), static_cast<long double>(right),
                                     static_cast<long double>(tolerance));
    if(settled_without_entry(passed, file_name, line_num, tl))
        return;

    value_text left_val, right_val, toler_val;
    print_to_text(left_val, left);
    print_to_text(right_val, right);
    print_to_text(toler_val, tolerance);
    char const* const texts[]
        = {left_descr, left_val.c_str(), right_descr, right_val.c_str(), toler_descr, toler_val.c_str()};
    check_with_texts(passed, nullptr, file_name, line_num, tl, CHECK_CLOSE, 0, texts);
}

template<typename Value, typename Tolerance>
inline void check_small(Value const& value, Tolerance const& tolerance, char const* value_descr,
                        char const* toler_descr, char const* file_name, std::size_t line_num, tool_level tl)
{
    bool const passed = small_enough(static_cast<long double>(value), static_cast<long double>(tolerance));
    if(settled_without_entry(passed, file_name, line_num, tl))
        return;

    value_text value_val, toler_val;
    print_to_text(value_val, value);
    print_to_text(toler_val, tolerance);
    char const* const texts[] = {value_descr, value_val.c_str(), toler_descr, toler_val.c_str()};
    check_with_texts(passed, nullptr, file_name, line_num, tl, CHECK_SMALL, 0, texts);
}

// Names the set bits of diff, lowest first: "differing bits: 0, 3".
ORVEX_TEST_API void describe_bit_mismatch(predicate_result& pr, unsigned long long diff);

template<typename Left, typename Right>
inline void check_bitwise_equal(Left const& left, Right const& right, char const* left_descr, char const* right_descr,
                                char const* file_name, std::size_t line_num, tool_level tl)
{
    static_assert(traits::is_integral<Left>::value && traits::is_integral<Right>::value,
                  "bitwise comparison takes integral values");
    static_assert(sizeof(Left) <= sizeof(unsigned long long) && sizeof(Right) <= sizeof(unsigned long long),
                  "bitwise comparison takes values of at most 64 bits");
    // Both values widened to the wider of the two types (a signed value
    // sign-extended), then compared bit by bit over that width.
    std::size_t const width = (sizeof(Left) > sizeof(Right) ? sizeof(Left) : sizeof(Right)) * CHAR_BIT;
    unsigned long long const mask = width >= sizeof(unsigned long long) * CHAR_BIT ? ~0ULL : (1ULL << width) - 1;
    unsigned long long const diff
        = (static_cast<unsigned long long>(left) ^ static_cast<unsigned long long>(right)) & mask;
    bool const passed = diff == 0;
    if(settled_without_entry(passed, file_name, line_num, tl))
        return;

    predicate_result pr(passed);
    if(!passed)
        describe_bit_mismatch(pr, diff);
    char const* const texts[] = {left_descr, right_descr};
    check_with_texts(pr, nullptr, file_name, line_num, tl, CHECK_BITWISE_EQUAL, 0, texts);
}

// Adds "mismatch at position POS [LEFT != RIGHT]" to the message, after "; "
// when the result has already failed.
ORVEX_TEST_API void describe_element_mismatch(predicate_result& pr, std::size_t pos, value_text const& left,
                                              value_text const& right);
// Adds "collections size mismatch [LEFT != RIGHT]" in the same way.
ORVEX_TEST_API void describe_size_mismatch(predicate_result& pr, std::size_t left_size, std::size_t right_size);

// The end of a range may be of another type than its begin (an iterator and
// a const_iterator, or a sentinel).
template<typename LeftBegin, typename LeftEnd, typename RightBegin, typename RightEnd>
inline void check_equal_collections(LeftBegin left_begin, LeftEnd left_end, RightBegin right_begin, RightEnd right_end,
                                    char const* const (&descrs)[4], char const* file_name, std::size_t line_num,
                                    tool_level tl)
{
    // The message is built only when a failure would be shown.
    bool const describe = entry_shown(false, tl);
    predicate_result pr(true);
    std::size_t pos = 0;
    for(; left_begin != left_end && right_begin != right_end; ++left_begin, ++right_begin, ++pos) {
        if(!values_equal(*left_begin, *right_begin)) {
            // Each element prints on its own stream: a char printer leaves
            // the stream in hexadecimal.
            if(describe) {
                value_text left_val, right_val;
                print_to_text(left_val, *left_begin);
                print_to_text(right_val, *right_begin);
                describe_element_mismatch(pr, pos, left_val, right_val);
            }
            pr = false;
        }
    }
    if(left_begin != left_end || right_begin != right_end) {
        std::size_t left_size = pos, right_size = pos;
        for(; left_begin != left_end; ++left_begin)
            ++left_size;
        for(; right_begin != right_end; ++right_begin)
            ++right_size;
        if(describe)
            describe_size_mismatch(pr, left_size, right_size);
        pr = false;
    }
    if(settled_without_entry(static_cast<bool>(pr), file_name, line_num, tl))
        return;

    char const* const texts[] = {descrs[0], descrs[1], descrs[2], descrs[3]};
    check_with_texts(pr, nullptr, file_name, line_num, tl, CHECK_EQUAL_COLL, 0, texts);
}

// The predicate's arguments are printed only for a failure that is shown.
// arg_descrs is the source text of all arguments; it is split at the commas
// outside parentheses and literals, where the preprocessor split them.
ORVEX_TEST_API void check_with_args(predicate_result const& pr, char const* pred_descr, char const* arg_descrs,
                                    std::size_t num_of_args, char const* const* arg_values, char const* file_name,
                                    std::size_t line_num, tool_level tl);

template<typename Pred, typename... Args>
inline void check_pred_with_args(Pred&& pred, char const* pred_descr, char const* arg_descrs, char const* file_name,
                                 std::size_t line_num, tool_level tl, Args const&... args)
{
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 5, "a predicate takes one to five arguments");
    predicate_result const pr = to_predicate(pred(args...));
    if(settled_without_entry(static_cast<bool>(pr), file_name, line_num, tl))
        return;

    value_text values[sizeof...(Args)];
    if(!pr) {
        std::size_t i = 0;
        (print_to_text(values[i++], args), ...);
    }
    char const* texts[sizeof...(Args)];
    for(std::size_t i = 0; i < sizeof...(Args); ++i)
        texts[i] = values[i].c_str();
    check_with_args(pr, pred_descr, arg_descrs, sizeof...(Args), texts, file_name, line_num, tl);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
