// The checks: the one assertion routine, value printers and the ORVEX_ macros
// by which test code states its checks.
#ifndef ORVEX_TEST_TEST_TOOLS_HPP
#define ORVEX_TEST_TEST_TOOLS_HPP

#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/predicate_result.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/wrap_stringstream.hpp>

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

namespace orvex {
namespace test_tools {
namespace tt_detail {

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

predicate_result equal_impl(char const* left, char const* right);
predicate_result equal_impl(wchar_t const* left, wchar_t const* right);

bool is_defined_impl(unit_test::const_string symbol_name, unit_test::const_string symbol_value);

// ---------------------------------------------------------------------------
// Value printers

void print_shortest(std::ostream& ostr, float value);
void print_shortest(std::ostream& ostr, double value);
void print_shortest(std::ostream& ostr, long double value);
void print_narrowed(std::ostream& ostr, wchar_t const* value);

template<typename T, typename = void>
struct has_output_operator : std::false_type {};
template<typename T>
struct has_output_operator<T, decltype(void(std::declval<std::ostream&>() << std::declval<T const&>()))>
    : std::true_type {};

template<typename T>
struct print_log_value {
    void operator()(std::ostream& ostr, T const& t) const
    {
        if constexpr(std::is_same<T, bool>::value)
            ostr << (t ? "true" : "false");
        else if constexpr(std::is_floating_point<T>::value)
            print_shortest(ostr, t);
        else if constexpr(std::is_same<T, std::nullptr_t>::value)
            ostr << "nullptr";
        else if constexpr(std::is_enum<T>::value && !has_output_operator<T>::value)
            ostr << static_cast<long long>(t);
        else if constexpr(has_output_operator<T>::value)
            ostr << t;
        else
            ostr << "[value without operator<<]";
    }
};

template<>
struct print_log_value<char> {
    void operator()(std::ostream& ostr, char t) const;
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
    print_log_value<printed_type>()(ostr, t);
}

template<typename T>
inline std::string print_to_string(T const& t)
{
    std::ostringstream ostr;
    print_value(ostr, t);
    return ostr.str();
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
    check_text(to_predicate(p), descr, file_name, line_num, tl, CHECK_PRED);
}

template<typename T>
struct c_string_kind {
    typedef typename print_as<T>::type type;
    static constexpr int value = std::is_same<type, char const*>::value ? 1 : std::is_same<type, wchar_t const*>::value ? 2 : 0;
};

// Two C strings compare by content, everything else with ==.
template<typename Left, typename Right>
inline predicate_result equal_values(Left const& left, Right const& right)
{
    if constexpr(c_string_kind<Left>::value != 0 && c_string_kind<Left>::value == c_string_kind<Right>::value)
        return equal_impl(static_cast<typename c_string_kind<Left>::type>(left),
                          static_cast<typename c_string_kind<Right>::type>(right));
    else
        return predicate_result(static_cast<bool>(left == right));
}

template<typename Left, typename Right>
inline void check_equal(Left const& left, Right const& right, char const* left_descr, char const* right_descr,
                        char const* file_name, std::size_t line_num, tool_level tl)
{
    predicate_result const pr = equal_values(left, right);
    if(!entry_shown(static_cast<bool>(pr), tl))
        return check_quiet(static_cast<bool>(pr), file_name, line_num, tl);

    wrap_stringstream descr;
    std::string const left_val = pr ? std::string() : print_to_string(left);
    std::string const right_val = pr ? std::string() : print_to_string(right);
    check_impl(pr, descr, file_name, line_num, tl, CHECK_EQUAL, 0, left_descr, left_val.c_str(), right_descr,
               right_val.c_str());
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
    if(!entry_shown(passed, tl))
        return check_quiet(passed, file_name, line_num, tl);

    wrap_stringstream descr;
    std::string const left_val = print_to_string(left);
    std::string const right_val = print_to_string(right);
    std::string const toler_val = print_to_string(tolerance);
    check_impl(passed, descr, file_name, line_num, tl, CHECK_CLOSE, 0, left_descr, left_val.c_str(), right_descr,
               right_val.c_str(), toler_descr, toler_val.c_str());
}

template<typename Value, typename Tolerance>
inline void check_small(Value const& value, Tolerance const& tolerance, char const* value_descr,
                        char const* toler_descr, char const* file_name, std::size_t line_num, tool_level tl)
{
    bool const passed = small_enough(static_cast<long double>(value), static_cast<long double>(tolerance));
    if(!entry_shown(passed, tl))
        return check_quiet(passed, file_name, line_num, tl);

    wrap_stringstream descr;
    std::string const value_val = print_to_string(value);
    std::string const toler_val = print_to_string(tolerance);
    check_impl(passed, descr, file_name, line_num, tl, CHECK_SMALL, 0, value_descr, value_val.c_str(), toler_descr,
               toler_val.c_str());
}

// Bits that differ, lowest first, as a message such as "bits 0, 3 differ".
void describe_bit_mismatch(predicate_result& pr, unsigned long long diff, std::size_t width);

template<typename Left, typename Right>
inline void check_bitwise_equal(Left const& left, Right const& right, char const* left_descr,
                                char const* right_descr, char const* file_name, std::size_t line_num, tool_level tl)
{
    static_assert(std::is_integral<Left>::value && std::is_integral<Right>::value,
                  "bitwise comparison takes integral values");
    typedef typename std::make_unsigned<Left>::type left_bits;
    typedef typename std::make_unsigned<Right>::type right_bits;
    unsigned long long const diff = static_cast<unsigned long long>(static_cast<left_bits>(left))
                                    ^ static_cast<unsigned long long>(static_cast<right_bits>(right));
    bool const passed = diff == 0;
    if(!entry_shown(passed, tl))
        return check_quiet(passed, file_name, line_num, tl);

    predicate_result pr(passed);
    if(!passed)
        describe_bit_mismatch(pr, diff, (sizeof(Left) > sizeof(Right) ? sizeof(Left) : sizeof(Right)) * 8);
    wrap_stringstream descr;
    check_impl(pr, descr, file_name, line_num, tl, CHECK_BITWISE_EQUAL, 0, left_descr, right_descr);
}

template<typename LeftIter, typename RightIter>
inline void check_equal_collections(LeftIter left_begin, LeftIter left_end, RightIter right_begin,
                                    RightIter right_end, char const* const (&descrs)[4], char const* file_name,
                                    std::size_t line_num, tool_level tl)
{
    // The message is built only when a failure would be shown.
    bool const describe = entry_shown(false, tl);
    predicate_result pr(true);
    std::size_t pos = 0;
    for(; left_begin != left_end && right_begin != right_end; ++left_begin, ++right_begin, ++pos) {
        if(*left_begin != *right_begin) {
            if(describe) {
                wrap_stringstream& msg = pr.message();
                msg << (pr ? "" : "; ") << "mismatch at position " << pos << " [";
                print_value(msg.stream(), *left_begin);
                msg << " != ";
                print_value(msg.stream(), *right_begin);
                msg << "]";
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
            pr.message() << (pr ? "" : "; ") << "collections size mismatch [" << left_size << " != " << right_size << "]";
        pr = false;
    }
    if(!entry_shown(static_cast<bool>(pr), tl))
        return check_quiet(static_cast<bool>(pr), file_name, line_num, tl);

    wrap_stringstream descr;
    check_impl(pr, descr, file_name, line_num, tl, CHECK_EQUAL_COLL, 0, descrs[0], descrs[1], descrs[2], descrs[3]);
}

// The predicate's arguments are printed only for a failure that is shown.
void check_with_args(predicate_result const& pr, char const* pred_descr, std::size_t num_of_args,
                     char const* const* arg_descrs, std::string const* arg_values, char const* file_name,
                     std::size_t line_num, tool_level tl);

template<typename Pred, std::size_t N, typename... Args>
inline void check_pred_with_args(Pred&& pred, char const* pred_descr, char const* const (&arg_descrs)[N],
                                 char const* file_name, std::size_t line_num, tool_level tl, Args const&... args)
{
    static_assert(sizeof...(Args) == N, "one description per argument");
    predicate_result const pr = to_predicate(pred(args...));
    if(!entry_shown(static_cast<bool>(pr), tl))
        return check_quiet(static_cast<bool>(pr), file_name, line_num, tl);

    std::string const values[N] = {(pr ? std::string() : print_to_string(args))...};
    check_with_args(pr, pred_descr, N, arg_descrs, values, file_name, line_num, tl);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

// ---------------------------------------------------------------------------
// Preprocessor helpers

#define ORVEX_TT_STRINGIZE_I(x) #x
#define ORVEX_TT_STRINGIZE(x) ORVEX_TT_STRINGIZE_I(x)
#define ORVEX_TT_CAT_I(a, b) a##b
#define ORVEX_TT_CAT(a, b) ORVEX_TT_CAT_I(a, b)
#define ORVEX_TT_NARG_I(_1, _2, _3, _4, _5, N, ...) N
#define ORVEX_TT_NARG(...) ORVEX_TT_NARG_I(__VA_ARGS__, 5, 4, 3, 2, 1, 0)
#define ORVEX_TT_STR_EACH_1(a) #a
#define ORVEX_TT_STR_EACH_2(a, b) #a, #b
#define ORVEX_TT_STR_EACH_3(a, b, c) #a, #b, #c
#define ORVEX_TT_STR_EACH_4(a, b, c, d) #a, #b, #c, #d
#define ORVEX_TT_STR_EACH_5(a, b, c, d, e) #a, #b, #c, #d, #e
#define ORVEX_TT_STR_EACH(...) ORVEX_TT_CAT(ORVEX_TT_STR_EACH_, ORVEX_TT_NARG(__VA_ARGS__))(__VA_ARGS__)

#define ORVEX_TT_NS ::orvex::test_tools::tt_detail
#define ORVEX_TT_LEVEL(TL) ORVEX_TT_NS::TL

// ---------------------------------------------------------------------------
// Check macros, each at the three levels WARN, CHECK and REQUIRE

#define ORVEX_TT_PRED(TL, ...) ORVEX_TT_NS::check_pred((__VA_ARGS__), #__VA_ARGS__, __FILE__, __LINE__, ORVEX_TT_LEVEL(TL))
#define ORVEX_WARN(...) ORVEX_TT_PRED(WARN, __VA_ARGS__)
#define ORVEX_CHECK(...) ORVEX_TT_PRED(CHECK, __VA_ARGS__)
#define ORVEX_REQUIRE(...) ORVEX_TT_PRED(REQUIRE, __VA_ARGS__)

#define ORVEX_TT_MESSAGE(P, M, TL, CT)                                                                               \
    ORVEX_TT_NS::check_impl(ORVEX_TT_NS::to_predicate(P), (::orvex::wrap_stringstream().ref() << M), __FILE__,      \
                            __LINE__, ORVEX_TT_LEVEL(TL), ORVEX_TT_NS::CT, 0)
#define ORVEX_WARN_MESSAGE(P, M) ORVEX_TT_MESSAGE(P, M, WARN, CHECK_MSG)
#define ORVEX_CHECK_MESSAGE(P, M) ORVEX_TT_MESSAGE(P, M, CHECK, CHECK_MSG)
#define ORVEX_REQUIRE_MESSAGE(P, M) ORVEX_TT_MESSAGE(P, M, REQUIRE, CHECK_MSG)

#define ORVEX_ERROR(M) ORVEX_CHECK_MESSAGE(false, M)
#define ORVEX_FAIL(M) ORVEX_REQUIRE_MESSAGE(false, M)
#define ORVEX_MESSAGE(M) ORVEX_TT_MESSAGE(false, M, WARN, MSG_ONLY)
#define ORVEX_CHECKPOINT(M) ORVEX_TT_MESSAGE(false, M, WARN, SET_CHECKPOINT)

#define ORVEX_TT_EQUAL(TL, L, R) ORVEX_TT_NS::check_equal((L), (R), #L, #R, __FILE__, __LINE__, ORVEX_TT_LEVEL(TL))
#define ORVEX_WARN_EQUAL(L, R) ORVEX_TT_EQUAL(WARN, L, R)
#define ORVEX_CHECK_EQUAL(L, R) ORVEX_TT_EQUAL(CHECK, L, R)
#define ORVEX_REQUIRE_EQUAL(L, R) ORVEX_TT_EQUAL(REQUIRE, L, R)

#define ORVEX_TT_CLOSE(TL, L, R, T)                                                                                  \
    ORVEX_TT_NS::check_close((L), (R), (T), #L, #R, #T, __FILE__, __LINE__, ORVEX_TT_LEVEL(TL))
#define ORVEX_WARN_CLOSE(L, R, T) ORVEX_TT_CLOSE(WARN, L, R, T)
#define ORVEX_CHECK_CLOSE(L, R, T) ORVEX_TT_CLOSE(CHECK, L, R, T)
#define ORVEX_REQUIRE_CLOSE(L, R, T) ORVEX_TT_CLOSE(REQUIRE, L, R, T)

#define ORVEX_TT_SMALL(TL, V, T) ORVEX_TT_NS::check_small((V), (T), #V, #T, __FILE__, __LINE__, ORVEX_TT_LEVEL(TL))
#define ORVEX_WARN_SMALL(V, T) ORVEX_TT_SMALL(WARN, V, T)
#define ORVEX_CHECK_SMALL(V, T) ORVEX_TT_SMALL(CHECK, V, T)
#define ORVEX_REQUIRE_SMALL(V, T) ORVEX_TT_SMALL(REQUIRE, V, T)

#define ORVEX_TT_BITWISE_EQUAL(TL, L, R)                                                                             \
    ORVEX_TT_NS::check_bitwise_equal((L), (R), #L, #R, __FILE__, __LINE__, ORVEX_TT_LEVEL(TL))
#define ORVEX_WARN_BITWISE_EQUAL(L, R) ORVEX_TT_BITWISE_EQUAL(WARN, L, R)
#define ORVEX_CHECK_BITWISE_EQUAL(L, R) ORVEX_TT_BITWISE_EQUAL(CHECK, L, R)
#define ORVEX_REQUIRE_BITWISE_EQUAL(L, R) ORVEX_TT_BITWISE_EQUAL(REQUIRE, L, R)

#define ORVEX_TT_PREDICATE(TL, F, ...)                                                                               \
    ORVEX_TT_NS::check_pred_with_args(F, #F, {ORVEX_TT_STR_EACH(__VA_ARGS__)}, __FILE__, __LINE__,                   \
                                      ORVEX_TT_LEVEL(TL), __VA_ARGS__)
#define ORVEX_WARN_PREDICATE(F, ...) ORVEX_TT_PREDICATE(WARN, F, __VA_ARGS__)
#define ORVEX_CHECK_PREDICATE(F, ...) ORVEX_TT_PREDICATE(CHECK, F, __VA_ARGS__)
#define ORVEX_REQUIRE_PREDICATE(F, ...) ORVEX_TT_PREDICATE(REQUIRE, F, __VA_ARGS__)

#define ORVEX_TT_EQUAL_COLLECTIONS(TL, LB, LE, RB, RE)                                                               \
    ORVEX_TT_NS::check_equal_collections((LB), (LE), (RB), (RE), {#LB, #LE, #RB, #RE}, __FILE__, __LINE__,           \
                                         ORVEX_TT_LEVEL(TL))
#define ORVEX_WARN_EQUAL_COLLECTIONS(LB, LE, RB, RE) ORVEX_TT_EQUAL_COLLECTIONS(WARN, LB, LE, RB, RE)
#define ORVEX_CHECK_EQUAL_COLLECTIONS(LB, LE, RB, RE) ORVEX_TT_EQUAL_COLLECTIONS(CHECK, LB, LE, RB, RE)
#define ORVEX_REQUIRE_EQUAL_COLLECTIONS(LB, LE, RB, RE) ORVEX_TT_EQUAL_COLLECTIONS(REQUIRE, LB, LE, RB, RE)

// An exception of another type than E is not caught here: it ends the test
// case like any uncaught exception.
#define ORVEX_TT_THROW(TL, S, E)                                                                                     \
    do {                                                                                                              \
        bool orvex_tt_thrown = false;                                                                                 \
        try {                                                                                                         \
            S;                                                                                                        \
        } catch(E const&) {                                                                                           \
            orvex_tt_thrown = true;                                                                                   \
        }                                                                                                             \
        ORVEX_TT_NS::check_text(orvex_tt_thrown,                                                                      \
                                orvex_tt_thrown ? "exception " #E " was thrown"                                      \
                                                : "expected exception " #E " was not thrown",                         \
                                __FILE__, __LINE__, ORVEX_TT_LEVEL(TL), ORVEX_TT_NS::CHECK_MSG);                      \
    } while(false)
#define ORVEX_WARN_THROW(S, E) ORVEX_TT_THROW(WARN, S, E)
#define ORVEX_CHECK_THROW(S, E) ORVEX_TT_THROW(CHECK, S, E)
#define ORVEX_REQUIRE_THROW(S, E) ORVEX_TT_THROW(REQUIRE, S, E)

// A failed REQUIRE inside S still ends the test case.
#define ORVEX_TT_NO_THROW(TL, S)                                                                                     \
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
                                orvex_tt_threw ? "unexpected exception thrown by " #S                                \
                                               : "no exception thrown by " #S,                                        \
                                __FILE__, __LINE__, ORVEX_TT_LEVEL(TL), ORVEX_TT_NS::CHECK_MSG);                      \
    } while(false)
#define ORVEX_WARN_NO_THROW(S) ORVEX_TT_NO_THROW(WARN, S)
#define ORVEX_CHECK_NO_THROW(S) ORVEX_TT_NO_THROW(CHECK, S)
#define ORVEX_REQUIRE_NO_THROW(S) ORVEX_TT_NO_THROW(REQUIRE, S)

#define ORVEX_TT_EXCEPTION(TL, S, E, P)                                                                              \
    do {                                                                                                              \
        int orvex_tt_state = 0; /* 0: nothing thrown, 1: P holds, 2: P does not hold */                               \
        try {                                                                                                         \
            S;                                                                                                        \
        } catch(E const& orvex_tt_ex) {                                                                               \
            orvex_tt_state = (P)(orvex_tt_ex) ? 1 : 2;                                                                \
        }                                                                                                             \
        ORVEX_TT_NS::check_text(orvex_tt_state == 1,                                                                  \
                                orvex_tt_state == 0   ? "expected exception " #E " was not thrown"                    \
                                : orvex_tt_state == 1 ? "exception " #E " was thrown and satisfies " #P              \
                                                      : "exception " #E " was thrown but does not satisfy " #P,       \
                                __FILE__, __LINE__, ORVEX_TT_LEVEL(TL), ORVEX_TT_NS::CHECK_MSG);                      \
    } while(false)
#define ORVEX_WARN_EXCEPTION(S, E, P) ORVEX_TT_EXCEPTION(WARN, S, E, P)
#define ORVEX_CHECK_EXCEPTION(S, E, P) ORVEX_TT_EXCEPTION(CHECK, S, E, P)
#define ORVEX_REQUIRE_EXCEPTION(S, E, P) ORVEX_TT_EXCEPTION(REQUIRE, S, E, P)

#define ORVEX_IS_DEFINED(symb) ORVEX_TT_NS::is_defined_impl(#symb, ORVEX_TT_STRINGIZE(= symb))

#endif
