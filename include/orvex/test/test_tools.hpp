// The checks: the one assertion routine, value printers and the ORVEX_ macros
// by which test code states its checks.
#ifndef ORVEX_TEST_TEST_TOOLS_HPP
#define ORVEX_TEST_TEST_TOOLS_HPP

#include <orvex/test/detail/quiet_pass.hpp>
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/predicate_result.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/wrap_stringstream.hpp>

#include <climits>
#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Keeps the text-building half of a check out of the caller.
#define ORVEX_TT_NOINLINE __attribute__((noinline))

namespace orvex {
namespace test_tools {
namespace tt_detail {

using unit_test::const_string;

enum check_type {
    CHECK_PRED,
    CHECK_MSG,
    CHECK_EQUAL,
    CHECK_CLOSE,
    CHECK_SMALL,
    CHECK_BITWISE_EQUAL,
    MSG_ONLY,
    SET_CHECKPOINT,
    CHECK_PRED_WITH_ARGS,
    CHECK_EQUAL_COLL
};

enum tool_level { WARN, CHECK, REQUIRE, PASS };

// Counts the check, writes its log entry and aborts the test case after a
// failed REQUIRE. The variable arguments are char const* texts, as the check
// type requires.
void check_impl(predicate_result const& pr, wrap_stringstream& check_descr, unit_test::const_string file_name,
                std::size_t line_num, tool_level tl, check_type ct, std::size_t num_of_args, ...);

// check_impl with the description as text and the variable texts in an
// array: what the front end calls when the description needs no stream.
void check_texts(predicate_result const& pr, unit_test::const_string descr, unit_test::const_string file_name,
                 std::size_t line_num, tool_level tl, check_type ct, std::size_t num_of_args, char const* const* args);

predicate_result equal_impl(char const* left, char const* right);
predicate_result equal_impl(wchar_t const* left, wchar_t const* right);

bool is_defined_impl(unit_test::const_string symbol_name, unit_test::const_string symbol_value);

// ---------------------------------------------------------------------------
// Value printers

void print_shortest(std::ostream& ostr, float value);
void print_shortest(std::ostream& ostr, double value);
void print_shortest(std::ostream& ostr, long double value);
// The decimal text of an integer, the shortest round-trip text of a
// floating-point value.
std::string number_text(long long value);
std::string number_text(unsigned long long value);
std::string number_text(float value);
std::string number_text(double value);
std::string number_text(long double value);
// Wide characters on a narrow stream: characters outside ASCII print as '?'.
void print_narrowed(std::ostream& ostr, wchar_t const* value, std::size_t length);
// A character of a wide type: quoted when it is printable ASCII, else its
// code in hexadecimal, the way a char prints.
void print_wide_char(std::ostream& ostr, unsigned long code);

template<typename T>
struct is_wide_char : std::integral_constant<bool, std::is_same<T, wchar_t>::value || std::is_same<T, char16_t>::value
                                                        || std::is_same<T, char32_t>::value
#if defined(__cpp_char8_t)
                                                        || std::is_same<T, char8_t>::value
#endif
                                                    > {};

template<typename T, typename = void>
struct has_output_operator : std::false_type {};
template<typename T>
struct has_output_operator<T, decltype(void(std::declval<std::ostream&>() << std::declval<T const&>()))>
    : std::true_type {};

template<typename T>
struct print_log_value;

template<>
struct print_log_value<char> {
    void operator()(std::ostream& ostr, char t) const;
};

// Values of other types: through their output operator, with the exceptions
// below; a type without one prints a stand-in.
template<typename T>
struct print_log_value {
    void operator()(std::ostream& ostr, T const& t) const
    {
        if constexpr(std::is_same<T, bool>::value)
            ostr << (t ? "true" : "false");
        else if constexpr(std::is_same<T, signed char>::value)
            print_log_value<char>()(ostr, static_cast<char>(t));
        else if constexpr(is_wide_char<T>::value)
            print_wide_char(ostr, static_cast<unsigned long>(static_cast<typename std::make_unsigned<T>::type>(t)));
        else if constexpr(std::is_floating_point<T>::value)
            print_shortest(ostr, t);
        else if constexpr(std::is_same<T, std::nullptr_t>::value)
            ostr << "nullptr";
        else if constexpr(std::is_same<T, std::wstring>::value || std::is_same<T, std::wstring_view>::value)
            print_narrowed(ostr, t.data(), t.size());
        else if constexpr(std::is_enum<T>::value && !has_output_operator<T>::value)
            ostr << static_cast<typename std::conditional<std::is_signed<typename std::underlying_type<T>::type>::value,
                                                          long long, unsigned long long>::type>(t);
        else if constexpr(has_output_operator<T>::value)
            ostr << t;
        else
            ostr << "[value without operator<<]";
    }
};

template<>
struct print_log_value<unsigned char> {
    void operator()(std::ostream& ostr, unsigned char t) const;
};
template<>
struct print_log_value<char const*> {
    void operator()(std::ostream& ostr, char const* t) const;
};
template<>
struct print_log_value<wchar_t const*> {
    void operator()(std::ostream& ostr, wchar_t const* t) const;
};

// The type a value is printed as: arrays and pointers of characters print
// as C strings.
template<typename T>
struct print_as {
    typedef typename std::decay<T>::type decayed;
    typedef typename std::conditional<
        std::is_same<decayed, char*>::value, char const*,
        typename std::conditional<std::is_same<decayed, wchar_t*>::value, wchar_t const*, decayed>::type>::type type;
};

template<typename T>
inline void print_value(std::ostream& ostr, T const& t)
{
    typedef typename print_as<T>::type printed_type;
    // A scalar prints from a copy, so that a volatile operand prints too.
    if constexpr(std::is_scalar<printed_type>::value)
        print_log_value<printed_type>()(ostr, static_cast<printed_type>(t));
    else
        print_log_value<printed_type>()(ostr, t);
}

template<typename T>
inline std::string print_to_string(T const& t)
{
    typedef typename print_as<T>::type printed_type;
    // Numbers, the most common operands, need no stream: the text is the one
    // a fresh stream would print.
    if constexpr(std::is_integral<printed_type>::value && !std::is_same<printed_type, bool>::value
                 && !std::is_same<printed_type, char>::value && !std::is_same<printed_type, signed char>::value
                 && !std::is_same<printed_type, unsigned char>::value && !is_wide_char<printed_type>::value) {
        if constexpr(std::is_signed<printed_type>::value)
            return number_text(static_cast<long long>(t));
        else
            return number_text(static_cast<unsigned long long>(t));
    } else if constexpr(std::is_floating_point<printed_type>::value) {
        return number_text(static_cast<printed_type>(t));
    } else {
        std::ostringstream ostr;
        print_value(ostr, t);
        return ostr.str();
    }
}

// ---------------------------------------------------------------------------
// Check front end

// Whether the log would show the entry of a check with this outcome.
bool entry_shown(bool passed, tool_level tl);

// Everything a check does when the log will not show its entry.
void check_quiet(bool passed, char const* file_name, std::size_t line_num, tool_level tl);

// A check described by a fixed text.
void check_text(predicate_result const& pr, char const* descr, char const* file_name, std::size_t line_num,
                tool_level tl, check_type ct);

inline predicate_result to_predicate(predicate_result const& pr) { return pr; }
template<typename P>
inline predicate_result to_predicate(P const& p) { return predicate_result(static_cast<bool>(p)); }

template<typename P>
inline void check_pred(P const& p, char const* descr, char const* file_name, std::size_t line_num, tool_level tl)
{
    if constexpr(std::is_same<P, predicate_result>::value) {
        if(p && unit_test::ut_detail::pass_quietly(file_name, line_num))
            return;
        check_text(p, descr, file_name, line_num, tl, CHECK_PRED);
    } else {
        bool const passed = static_cast<bool>(p);
        if(passed && unit_test::ut_detail::pass_quietly(file_name, line_num))
            return;
        check_text(predicate_result(passed), descr, file_name, line_num, tl, CHECK_PRED);
    }
}

template<typename T>
struct c_string_kind {
    typedef typename print_as<T>::type type;
    static constexpr int value = std::is_same<type, char const*>::value      ? 1
                                 : std::is_same<type, wchar_t const*>::value ? 2
                                                                             : 0;
};

// left == right as the plain expression would compare, without the
// signedness warning its instantiation raises for an operand such as 3.
template<typename Left, typename Right>
inline bool values_equal(Left const& left, Right const& right)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
    return static_cast<bool>(left == right);
#pragma GCC diagnostic pop
}

// Two C strings compare by content, everything else with ==.
template<typename Left, typename Right>
inline predicate_result equal_values(Left const& left, Right const& right)
{
    if constexpr(c_string_kind<Left>::value != 0 && c_string_kind<Left>::value == c_string_kind<Right>::value)
        return equal_impl(static_cast<typename c_string_kind<Left>::type>(left),
                          static_cast<typename c_string_kind<Right>::type>(right));
    else
        return predicate_result(values_equal(left, right));
}

// The part of an equality check that builds its texts, kept out of line so
// that the passing path stays small enough to be inlined.
template<typename Left, typename Right>
ORVEX_TT_NOINLINE void report_equal(bool passed, Left const& left, Right const& right, char const* left_descr,
                                    char const* right_descr, char const* file_name, std::size_t line_num,
                                    tool_level tl)
{
    if(!entry_shown(passed, tl))
        return check_quiet(passed, file_name, line_num, tl);

    std::string const left_val = passed ? std::string() : print_to_string(left);
    std::string const right_val = passed ? std::string() : print_to_string(right);
    char const* const texts[] = {left_descr, left_val.c_str(), right_descr, right_val.c_str()};
    check_texts(passed, const_string(), file_name, line_num, tl, CHECK_EQUAL, 0, texts);
}

// The outcome is a plain bool, so that the passing path keeps no result
// object alive; two C strings compare by content (equal_impl's result has
// no message).
template<typename Left, typename Right>
inline void check_equal(Left const& left, Right const& right, char const* left_descr, char const* right_descr,
                        char const* file_name, std::size_t line_num, tool_level tl)
{
    bool const passed = static_cast<bool>(equal_values(left, right));
    if(passed && unit_test::ut_detail::pass_quietly(file_name, line_num))
        return;
    report_equal(passed, left, right, left_descr, right_descr, file_name, line_num, tl);
}

// |a - b| is at most tolerance percent of |a| and of |b|; NaN is close to
// nothing. Computed without overflow, underflow or division by zero.
bool close_enough(long double a, long double b, long double tolerance_percent);
// |v| is at most tolerance; NaN is small for nothing.
bool small_enough(long double v, long double tolerance);

template<typename Left, typename Right, typename Tolerance>
inline void check_close(Left const& left, Right const& right, Tolerance const& tolerance, char const* left_descr,
                        char const* right_descr, char const* toler_descr, char const* file_name, std::size_t line_num,
                        tool_level tl)
{
    bool const passed = close_enough(static_cast<long double>(left), static_cast<long double>(right),
                                     static_cast<long double>(tolerance));
    if(passed && unit_test::ut_detail::pass_quietly(file_name, line_num))
        return;
    if(!entry_shown(passed, tl))
        return check_quiet(passed, file_name, line_num, tl);

    std::string const left_val = print_to_string(left);
    std::string const right_val = print_to_string(right);
    std::string const toler_val = print_to_string(tolerance);
    char const* const texts[] = {left_descr, left_val.c_str(), right_descr, right_val.c_str(), toler_descr, toler_val.c_str()};
    check_texts(passed, const_string(), file_name, line_num, tl, CHECK_CLOSE, 0, texts);
}

template<typename Value, typename Tolerance>
inline void check_small(Value const& value, Tolerance const& tolerance, char const* value_descr,
                        char const* toler_descr, char const* file_name, std::size_t line_num, tool_level tl)
{
    bool const passed = small_enough(static_cast<long double>(value), static_cast<long double>(tolerance));
    if(passed && unit_test::ut_detail::pass_quietly(file_name, line_num))
        return;
    if(!entry_shown(passed, tl))
        return check_quiet(passed, file_name, line_num, tl);

    std::string const value_val = print_to_string(value);
    std::string const toler_val = print_to_string(tolerance);
    char const* const texts[] = {value_descr, value_val.c_str(), toler_descr, toler_val.c_str()};
    check_texts(passed, const_string(), file_name, line_num, tl, CHECK_SMALL, 0, texts);
}

// Names the set bits of diff, lowest first: "differing bits: 0, 3".
void describe_bit_mismatch(predicate_result& pr, unsigned long long diff);

template<typename Left, typename Right>
inline void check_bitwise_equal(Left const& left, Right const& right, char const* left_descr,
                                char const* right_descr, char const* file_name, std::size_t line_num, tool_level tl)
{
    static_assert(std::is_integral<Left>::value && std::is_integral<Right>::value,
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
    if(passed && unit_test::ut_detail::pass_quietly(file_name, line_num))
        return;
    if(!entry_shown(passed, tl))
        return check_quiet(passed, file_name, line_num, tl);

    predicate_result pr(passed);
    if(!passed)
        describe_bit_mismatch(pr, diff);
    char const* const texts[] = {left_descr, right_descr};
    check_texts(pr, const_string(), file_name, line_num, tl, CHECK_BITWISE_EQUAL, 0, texts);
}

// The end of a range may be of another type than its begin (an iterator and
// a const_iterator, or a sentinel).
template<typename LeftBegin, typename LeftEnd, typename RightBegin, typename RightEnd>
inline void check_equal_collections(LeftBegin left_begin, LeftEnd left_end, RightBegin right_begin,
                                    RightEnd right_end, char const* const (&descrs)[4], char const* file_name,
                                    std::size_t line_num, tool_level tl)
{
    // The message is built only when a failure would be shown.
    bool const describe = entry_shown(false, tl);
    predicate_result pr(true);
    std::size_t pos = 0;
    for(; left_begin != left_end && right_begin != right_end; ++left_begin, ++right_begin, ++pos) {
        if(!values_equal(*left_begin, *right_begin)) {
            // Each element prints on its own stream: a char printer leaves
            // the stream in hexadecimal.
            if(describe)
                pr.message() << (pr ? "" : "; ") << "mismatch at position " << pos << " ["
                             << print_to_string(*left_begin) << " != " << print_to_string(*right_begin) << "]";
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
            pr.message() << (pr ? "" : "; ") << "collections size mismatch [" << left_size << " != " << right_size
                         << "]";
        pr = false;
    }
    if(pr && unit_test::ut_detail::pass_quietly(file_name, line_num))
        return;
    if(!entry_shown(static_cast<bool>(pr), tl))
        return check_quiet(static_cast<bool>(pr), file_name, line_num, tl);

    char const* const texts[] = {descrs[0], descrs[1], descrs[2], descrs[3]};
    check_texts(pr, const_string(), file_name, line_num, tl, CHECK_EQUAL_COLL, 0, texts);
}

// The predicate's arguments are printed only for a failure that is shown.
// arg_descrs is the source text of all arguments; it is split at the commas
// outside parentheses and literals, where the preprocessor split them.
void check_with_args(predicate_result const& pr, char const* pred_descr, char const* arg_descrs,
                     std::size_t num_of_args, std::string const* arg_values, char const* file_name,
                     std::size_t line_num, tool_level tl);

template<typename Pred, typename... Args>
inline void check_pred_with_args(Pred&& pred, char const* pred_descr, char const* arg_descrs, char const* file_name,
                                 std::size_t line_num, tool_level tl, Args const&... args)
{
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 5, "a predicate takes one to five arguments");
    predicate_result const pr = to_predicate(pred(args...));
    if(pr && unit_test::ut_detail::pass_quietly(file_name, line_num))
        return;
    if(!entry_shown(static_cast<bool>(pr), tl))
        return check_quiet(static_cast<bool>(pr), file_name, line_num, tl);

    std::string const values[] = {(pr ? std::string() : print_to_string(args))...};
    check_with_args(pr, pred_descr, arg_descrs, sizeof...(Args), values, file_name, line_num, tl);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

// ---------------------------------------------------------------------------
// Check macros, each at the three levels WARN, CHECK and REQUIRE.
//
// Each user-facing macro turns its operands into text itself: an operand
// handed on to a helper macro is macro-expanded first, and its description
// would show the expansion instead of the source.

#define ORVEX_TT_STRINGIZE_I(x) #x
#define ORVEX_TT_STRINGIZE(x) ORVEX_TT_STRINGIZE_I(x)
#define ORVEX_TT_NS ::orvex::test_tools::tt_detail

#define ORVEX_TT_PRED(TL, P, D) ORVEX_TT_NS::check_pred(P, D, __FILE__, __LINE__, ORVEX_TT_NS::TL)
#define ORVEX_WARN(...) ORVEX_TT_PRED(WARN, (__VA_ARGS__), #__VA_ARGS__)
#define ORVEX_CHECK(...) ORVEX_TT_PRED(CHECK, (__VA_ARGS__), #__VA_ARGS__)
#define ORVEX_REQUIRE(...) ORVEX_TT_PRED(REQUIRE, (__VA_ARGS__), #__VA_ARGS__)

#define ORVEX_TT_MESSAGE(P, M, TL, CT)                                                                               \
    ORVEX_TT_NS::check_impl(ORVEX_TT_NS::to_predicate(P), (::orvex::wrap_stringstream().ref() << M), __FILE__,      \
                            __LINE__, ORVEX_TT_NS::TL, ORVEX_TT_NS::CT, 0)
#define ORVEX_WARN_MESSAGE(P, M) ORVEX_TT_MESSAGE((P), M, WARN, CHECK_MSG)
#define ORVEX_CHECK_MESSAGE(P, M) ORVEX_TT_MESSAGE((P), M, CHECK, CHECK_MSG)
#define ORVEX_REQUIRE_MESSAGE(P, M) ORVEX_TT_MESSAGE((P), M, REQUIRE, CHECK_MSG)

#define ORVEX_ERROR(M) ORVEX_TT_MESSAGE(false, M, CHECK, CHECK_MSG)
#define ORVEX_FAIL(M) ORVEX_TT_MESSAGE(false, M, REQUIRE, CHECK_MSG)
#define ORVEX_MESSAGE(M) ORVEX_TT_MESSAGE(false, M, WARN, MSG_ONLY)
#define ORVEX_CHECKPOINT(M) ORVEX_TT_MESSAGE(false, M, WARN, SET_CHECKPOINT)

#define ORVEX_TT_EQUAL(TL, L, R, LD, RD) ORVEX_TT_NS::check_equal(L, R, LD, RD, __FILE__, __LINE__, ORVEX_TT_NS::TL)
#define ORVEX_WARN_EQUAL(L, R) ORVEX_TT_EQUAL(WARN, (L), (R), #L, #R)
#define ORVEX_CHECK_EQUAL(L, R) ORVEX_TT_EQUAL(CHECK, (L), (R), #L, #R)
#define ORVEX_REQUIRE_EQUAL(L, R) ORVEX_TT_EQUAL(REQUIRE, (L), (R), #L, #R)

#define ORVEX_TT_CLOSE(TL, L, R, T, LD, RD, TD)                                                                      \
    ORVEX_TT_NS::check_close(L, R, T, LD, RD, TD, __FILE__, __LINE__, ORVEX_TT_NS::TL)
#define ORVEX_WARN_CLOSE(L, R, T) ORVEX_TT_CLOSE(WARN, (L), (R), (T), #L, #R, #T)
#define ORVEX_CHECK_CLOSE(L, R, T) ORVEX_TT_CLOSE(CHECK, (L), (R), (T), #L, #R, #T)
#define ORVEX_REQUIRE_CLOSE(L, R, T) ORVEX_TT_CLOSE(REQUIRE, (L), (R), (T), #L, #R, #T)

#define ORVEX_TT_SMALL(TL, V, T, VD, TD) ORVEX_TT_NS::check_small(V, T, VD, TD, __FILE__, __LINE__, ORVEX_TT_NS::TL)
#define ORVEX_WARN_SMALL(V, T) ORVEX_TT_SMALL(WARN, (V), (T), #V, #T)
#define ORVEX_CHECK_SMALL(V, T) ORVEX_TT_SMALL(CHECK, (V), (T), #V, #T)
#define ORVEX_REQUIRE_SMALL(V, T) ORVEX_TT_SMALL(REQUIRE, (V), (T), #V, #T)

#define ORVEX_TT_BITWISE_EQUAL(TL, L, R, LD, RD)                                                                     \
    ORVEX_TT_NS::check_bitwise_equal(L, R, LD, RD, __FILE__, __LINE__, ORVEX_TT_NS::TL)
#define ORVEX_WARN_BITWISE_EQUAL(L, R) ORVEX_TT_BITWISE_EQUAL(WARN, (L), (R), #L, #R)
#define ORVEX_CHECK_BITWISE_EQUAL(L, R) ORVEX_TT_BITWISE_EQUAL(CHECK, (L), (R), #L, #R)
#define ORVEX_REQUIRE_BITWISE_EQUAL(L, R) ORVEX_TT_BITWISE_EQUAL(REQUIRE, (L), (R), #L, #R)

#define ORVEX_TT_PREDICATE(TL, F, FD, AD, ...)                                                                       \
    ORVEX_TT_NS::check_pred_with_args(F, FD, AD, __FILE__, __LINE__, ORVEX_TT_NS::TL, __VA_ARGS__)
#define ORVEX_WARN_PREDICATE(F, ...) ORVEX_TT_PREDICATE(WARN, (F), #F, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_CHECK_PREDICATE(F, ...) ORVEX_TT_PREDICATE(CHECK, (F), #F, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_REQUIRE_PREDICATE(F, ...) ORVEX_TT_PREDICATE(REQUIRE, (F), #F, #__VA_ARGS__, __VA_ARGS__)

#define ORVEX_TT_EQUAL_COLLECTIONS(TL, LB, LE, RB, RE, LBD, LED, RBD, RED)                                           \
    ORVEX_TT_NS::check_equal_collections(LB, LE, RB, RE, {LBD, LED, RBD, RED}, __FILE__, __LINE__, ORVEX_TT_NS::TL)
#define ORVEX_WARN_EQUAL_COLLECTIONS(LB, LE, RB, RE)                                                                 \
    ORVEX_TT_EQUAL_COLLECTIONS(WARN, (LB), (LE), (RB), (RE), #LB, #LE, #RB, #RE)
#define ORVEX_CHECK_EQUAL_COLLECTIONS(LB, LE, RB, RE)                                                                \
    ORVEX_TT_EQUAL_COLLECTIONS(CHECK, (LB), (LE), (RB), (RE), #LB, #LE, #RB, #RE)
#define ORVEX_REQUIRE_EQUAL_COLLECTIONS(LB, LE, RB, RE)                                                              \
    ORVEX_TT_EQUAL_COLLECTIONS(REQUIRE, (LB), (LE), (RB), (RE), #LB, #LE, #RB, #RE)

// An exception of another type than E is not caught here: it ends the test
// case like any uncaught exception.
#define ORVEX_TT_THROW(TL, S, E, ED)                                                                                 \
    do {                                                                                                              \
        bool orvex_tt_thrown = false;                                                                                 \
        try {                                                                                                         \
            S;                                                                                                        \
        } catch(E const&) {                                                                                           \
            orvex_tt_thrown = true;                                                                                   \
        }                                                                                                             \
        ORVEX_TT_NS::check_text(orvex_tt_thrown,                                                                      \
                                orvex_tt_thrown ? "exception " ED " was thrown"                                       \
                                                : "expected exception " ED " was not thrown",                         \
                                __FILE__, __LINE__, ORVEX_TT_NS::TL, ORVEX_TT_NS::CHECK_MSG);                         \
    } while(false)
#define ORVEX_WARN_THROW(S, E) ORVEX_TT_THROW(WARN, S, E, #E)
#define ORVEX_CHECK_THROW(S, E) ORVEX_TT_THROW(CHECK, S, E, #E)
#define ORVEX_REQUIRE_THROW(S, E) ORVEX_TT_THROW(REQUIRE, S, E, #E)

// A failed REQUIRE inside S still ends the test case.
#define ORVEX_TT_NO_THROW(TL, S, SD)                                                                                 \
    do {                                                                                                              \
        bool orvex_tt_threw = false;                                                                                  \
        try {                                                                                                         \
            S;                                                                                                        \
        } catch(::orvex::execution_aborted const&) {                                                                  \
            throw;                                                                                                    \
        } catch(...) {                                                                                                \
            orvex_tt_threw = true;                                                                                    \
        }                                                                                                             \
        ORVEX_TT_NS::check_text(!orvex_tt_threw,                                                                      \
                                orvex_tt_threw ? "unexpected exception thrown by " SD                                 \
                                               : "no exception thrown by " SD,                                        \
                                __FILE__, __LINE__, ORVEX_TT_NS::TL, ORVEX_TT_NS::CHECK_MSG);                         \
    } while(false)
#define ORVEX_WARN_NO_THROW(S) ORVEX_TT_NO_THROW(WARN, S, #S)
#define ORVEX_CHECK_NO_THROW(S) ORVEX_TT_NO_THROW(CHECK, S, #S)
#define ORVEX_REQUIRE_NO_THROW(S) ORVEX_TT_NO_THROW(REQUIRE, S, #S)

#define ORVEX_TT_EXCEPTION(TL, S, E, P, ED, PD)                                                                      \
    do {                                                                                                              \
        int orvex_tt_state = 0; /* 0: nothing thrown, 1: P holds, 2: P does not hold */                               \
        try {                                                                                                         \
            S;                                                                                                        \
        } catch(E const& orvex_tt_ex) {                                                                               \
            orvex_tt_state = (P)(orvex_tt_ex) ? 1 : 2;                                                                \
        }                                                                                                             \
        ORVEX_TT_NS::check_text(orvex_tt_state == 1,                                                                  \
                                orvex_tt_state == 0   ? "expected exception " ED " was not thrown"                    \
                                : orvex_tt_state == 1 ? "exception " ED " was thrown and satisfies " PD               \
                                                      : "exception " ED " was thrown but does not satisfy " PD,       \
                                __FILE__, __LINE__, ORVEX_TT_NS::TL, ORVEX_TT_NS::CHECK_MSG);                         \
    } while(false)
#define ORVEX_WARN_EXCEPTION(S, E, P) ORVEX_TT_EXCEPTION(WARN, S, E, P, #E, #P)
#define ORVEX_CHECK_EXCEPTION(S, E, P) ORVEX_TT_EXCEPTION(CHECK, S, E, P, #E, #P)
#define ORVEX_REQUIRE_EXCEPTION(S, E, P) ORVEX_TT_EXCEPTION(REQUIRE, S, E, P, #E, #P)

// The name, and the expansion behind a two-character lead: an undefined
// symbol expands to its own name.
#define ORVEX_IS_DEFINED(symb) ORVEX_TT_NS::is_defined_impl(#symb, ORVEX_TT_STRINGIZE(= symb))

#endif
