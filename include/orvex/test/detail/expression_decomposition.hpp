// ORVEX_CHECK(expression) with a comparison at the top of the expression
// (==, !=, <, <=, >, >=): both values are printed when the check fails, as
// the comparison forms print them. The macro writes `decomposer() <<
// expression`: << binds more tightly than every comparison and more loosely
// than everything else but a shift, so it captures the left operand whole;
// the comparison that follows meets the captured operand and keeps both
// sides. Any other expression keeps its meaning: && and || and ?: see the
// operand through its explicit conversion to bool and stay the built-in,
// short-circuiting operators; &, |, ^ and the assignments are handed on to
// the operand itself; a shift is applied and captured again. Scalars (bit
// fields among them) are taken by value on the right and by const
// reference on the left; everything else by reference, as the expression
// has it. Each operand is evaluated once.
#ifndef ORVEX_TEST_DETAIL_EXPRESSION_DECOMPOSITION_HPP
#define ORVEX_TEST_DETAIL_EXPRESSION_DECOMPOSITION_HPP

#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/detail/check_ordering.hpp>
#include <orvex/test/detail/declared_value.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/type_traits.hpp>

#include <orvex/test/detail/header_warnings.hpp>

#include <cstddef>

ORVEX_TT_DESIGN_WARNINGS_OFF
// -Weffc++ asks an operator= to return *this and && and || not to be
// overloaded: these are handed on to the operand, and matchers compose
// with them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Weffc++"

namespace orvex {
namespace test_tools {
namespace tt_detail {

template<typename T>
struct is_scalar_operand : traits::is_scalar<typename traits::remove_reference<T>::type> {};

// A comparison whose operands the plain expression compares only when the
// right one is the literal 0: a pointer with 0 or NULL, a comparison
// category of C++20 with 0. The plain expression compiled, so the right
// operand is that literal.
#define ORVEX_TT_COMPARABLE(name, op)                                                                                 \
    template<typename L, typename R, typename = void>                                                                 \
    struct name : traits::false_type {};                                                                              \
    template<typename L, typename R>                                                                                  \
    struct name<L, R, decltype(void(declared_value<L>() op declared_value<R>()))> : traits::true_type {};
ORVEX_TT_COMPARABLE(comparable_equal, ==)
ORVEX_TT_COMPARABLE(comparable_not_equal, !=)
ORVEX_TT_COMPARABLE(comparable_less, <)
ORVEX_TT_COMPARABLE(comparable_less_equal, <=)
ORVEX_TT_COMPARABLE(comparable_greater, >)
ORVEX_TT_COMPARABLE(comparable_greater_equal, >=)
#undef ORVEX_TT_COMPARABLE

// Only the trait of the comparison at hand is instantiated.
template<check_type CT, typename L, typename R>
struct comparable;
template<typename L, typename R>
struct comparable<CHECK_EQUAL, L, R> : comparable_equal<L, R> {};
template<typename L, typename R>
struct comparable<CHECK_NE, L, R> : comparable_not_equal<L, R> {};
template<typename L, typename R>
struct comparable<CHECK_LT, L, R> : comparable_less<L, R> {};
template<typename L, typename R>
struct comparable<CHECK_LE, L, R> : comparable_less_equal<L, R> {};
template<typename L, typename R>
struct comparable<CHECK_GT, L, R> : comparable_greater<L, R> {};
template<typename L, typename R>
struct comparable<CHECK_GE, L, R> : comparable_greater_equal<L, R> {};

template<check_type CT, typename L>
inline bool compare_with_zero(L&& left)
{
    if constexpr(CT == CHECK_EQUAL)
        return static_cast<bool>(static_cast<L&&>(left) == 0);
    else if constexpr(CT == CHECK_NE)
        return static_cast<bool>(static_cast<L&&>(left) != 0);
    else if constexpr(CT == CHECK_LT)
        return static_cast<bool>(static_cast<L&&>(left) < 0);
    else if constexpr(CT == CHECK_LE)
        return static_cast<bool>(static_cast<L&&>(left) <= 0);
    else if constexpr(CT == CHECK_GT)
        return static_cast<bool>(static_cast<L&&>(left) > 0);
    else
        return static_cast<bool>(static_cast<L&&>(left) >= 0);
}

// The mirror of CT, for 0 on the left: 0 < p is p > 0.
constexpr check_type mirrored(check_type ct)
{
    return ct == CHECK_LT   ? CHECK_GT
           : ct == CHECK_LE ? CHECK_GE
           : ct == CHECK_GT ? CHECK_LT
           : ct == CHECK_GE ? CHECK_LE
                            : ct;
}

template<check_type CT, typename L, typename R>
inline bool compare_expression_operands(L&& left, R&& right)
{
    if constexpr(comparable<CT, L, R>::value)
        return compare_plain<CT>(static_cast<L&&>(left), static_cast<R&&>(right));
    else if constexpr(traits::is_integral<typename traits::remove_reference<R>::type>::value)
        return right == 0 && compare_with_zero<CT>(static_cast<L&&>(left));
    else
        return left == 0 && compare_with_zero<mirrored(CT)>(static_cast<R&&>(right));
}

// Writes the entry of a decomposed comparison: the source text, and the
// values for a failure.
ORVEX_TEST_API void check_compared_expression(bool passed, char const* descr, value_text const& left_val, value_text const& right_val,
                               char const* file_name, std::size_t line_num, tool_level tl, check_type ct);

// `left op right` at the top of a check's expression. A further operator
// of the same or a lower precedence (a < b == c, a == b & c) applies to the
// outcome, as it does in the plain expression.
template<check_type CT, typename L, typename R>
class compared_expression {
public:
    compared_expression(L left_value, R right_value, bool outcome)
        : m_left(static_cast<L>(left_value)), m_right(static_cast<R>(right_value)), m_passed(outcome)
    {}

    static constexpr check_type kind = CT;

    explicit operator bool() const { return m_passed; }
    bool passed() const { return m_passed; }
    // The operands as the report takes them: a copy of a scalar, a
    // reference to anything else.
    typedef typename traits::conditional<traits::is_reference<L>::value,
                                         typename traits::remove_reference<L>::type const&, L>::type left_type;
    typedef typename traits::conditional<traits::is_reference<R>::value,
                                         typename traits::remove_reference<R>::type const&, R>::type right_type;
    left_type left() const { return m_left; }
    right_type right() const { return m_right; }

#define ORVEX_TT_OUTCOME_OPERATOR(op)                                                                                 \
    template<typename T>                                                                                              \
    auto operator op(T const& other) const->decltype(declared_value<bool>() op other)                                 \
    {                                                                                                                 \
        return m_passed op other;                                                                                     \
    }
    ORVEX_TT_OUTCOME_OPERATOR(==)
    ORVEX_TT_OUTCOME_OPERATOR(!=)
    ORVEX_TT_OUTCOME_OPERATOR(<)
    ORVEX_TT_OUTCOME_OPERATOR(<=)
    ORVEX_TT_OUTCOME_OPERATOR(>)
    ORVEX_TT_OUTCOME_OPERATOR(>=)
    ORVEX_TT_OUTCOME_OPERATOR(&)
    ORVEX_TT_OUTCOME_OPERATOR(|)
    ORVEX_TT_OUTCOME_OPERATOR(^)
#undef ORVEX_TT_OUTCOME_OPERATOR

private:
    L m_left;
    R m_right;
    bool m_passed;
};

template<typename T>
struct is_compared_expression : traits::false_type {};
template<check_type CT, typename L, typename R>
struct is_compared_expression<compared_expression<CT, L, R>> : traits::true_type {};

// The left operand, kept as T: a reference to what the expression named,
// or the value of a shift.
template<typename T>
class captured_operand {
    typedef typename traits::remove_reference<T>::type value_type;
    // What an assignment writes to: a scalar is held by const reference
    // (a bit field binds to no other), the object it names is the user's.
    typedef
        typename traits::conditional<traits::is_scalar<value_type>::value,
                                     typename traits::remove_const<value_type>::type, value_type>::type target_type;

public:
    explicit captured_operand(T value) : m_value(static_cast<T>(value)) {}

    // The operand as an lvalue, as the plain expression's operators see a
    // named operand.
    value_type& get() const { return const_cast<value_type&>(m_value); }
    target_type& target() const { return const_cast<target_type&>(m_value); }
    explicit operator bool() const { return static_cast<bool>(m_value); }

    // A scalar is compared, kept and printed as a copy: read once, and
    // held in registers on the passing path.
    typedef
        typename traits::conditional<traits::is_scalar<value_type>::value,
                                     typename traits::remove_cv<value_type>::type, value_type const&>::type left_kept;

    template<check_type CT, typename Kept, typename R>
    compared_expression<CT, left_kept, Kept> compare_with(R&& right) const
    {
        if constexpr(traits::is_scalar<value_type>::value) {
            left_kept const left_value = m_value;
            return {left_value, static_cast<R&&>(right), compare_expression_operands<CT>(left_value, right)};
        } else {
            return {m_value, static_cast<R&&>(right), compare_expression_operands<CT>(get(), right)};
        }
    }

#define ORVEX_TT_COMPARISON(op, ct)                                                                                   \
    template<typename R, typename traits::enable_if<!is_scalar_operand<R>::value, int>::type = 0>                     \
    compared_expression<ct, left_kept, R&&> operator op(R&& right) const                                              \
    {                                                                                                                 \
        return compare_with<ct, R&&>(static_cast<R&&>(right));                                                        \
    }                                                                                                                 \
    template<typename R, typename traits::enable_if<is_scalar_operand<R>::value, int>::type = 0>                      \
    compared_expression<ct, left_kept, typename traits::remove_cv<R>::type> operator op(R const& right) const         \
    {                                                                                                                 \
        typename traits::remove_cv<R>::type const right_value = right;                                                \
        return compare_with<ct, typename traits::remove_cv<R>::type>(right_value);                                    \
    }
    ORVEX_TT_COMPARISON(==, CHECK_EQUAL)
    ORVEX_TT_COMPARISON(!=, CHECK_NE)
    ORVEX_TT_COMPARISON(<, CHECK_LT)
    ORVEX_TT_COMPARISON(<=, CHECK_LE)
    ORVEX_TT_COMPARISON(>, CHECK_GT)
    ORVEX_TT_COMPARISON(>=, CHECK_GE)
#undef ORVEX_TT_COMPARISON

    // A shift: applied, and its result captured in turn.
#define ORVEX_TT_SHIFT(op)                                                                                            \
    template<typename R, typename traits::enable_if<!is_scalar_operand<R>::value, int>::type = 0>                     \
    auto operator op(R&& right) const->captured_operand<decltype(get() op static_cast<R&&>(right))>                   \
    {                                                                                                                 \
        return captured_operand<decltype(get() op static_cast<R&&>(right))>(get() op static_cast<R&&>(right));        \
    }                                                                                                                 \
    template<typename R, typename traits::enable_if<is_scalar_operand<R>::value, int>::type = 0>                      \
    auto operator op(R const& right) const->captured_operand<decltype(get() op right)>                                \
    {                                                                                                                 \
        return captured_operand<decltype(get() op right)>(get() op right);                                            \
    }
    ORVEX_TT_SHIFT(<<)
    ORVEX_TT_SHIFT(>>)
#undef ORVEX_TT_SHIFT

    // Operators below the comparisons that the plain expression applies to
    // the operand itself.
#define ORVEX_TT_HANDED_ON(op, operand)                                                                               \
    template<typename R, typename traits::enable_if<!is_scalar_operand<R>::value, int>::type = 0>                     \
    auto operator op(R&& right) const->decltype(operand() op static_cast<R&&>(right))                                 \
    {                                                                                                                 \
        return operand() op static_cast<R&&>(right);                                                                  \
    }                                                                                                                 \
    template<typename R, typename traits::enable_if<is_scalar_operand<R>::value, int>::type = 0>                      \
    auto operator op(R const& right) const->decltype(operand() op right)                                              \
    {                                                                                                                 \
        return operand() op right;                                                                                    \
    }
#if defined(__cpp_impl_three_way_comparison)
    // a <=> b == 0: the three-way comparison binds more tightly than ==
    // and more loosely than <<.
    // clang-format off
    ORVEX_TT_HANDED_ON(<=>, get)
    // clang-format on
#endif
    ORVEX_TT_HANDED_ON(&, get)
    ORVEX_TT_HANDED_ON(|, get)
    ORVEX_TT_HANDED_ON(^, get)
    ORVEX_TT_HANDED_ON(=, target)
    ORVEX_TT_HANDED_ON(+=, target)
    ORVEX_TT_HANDED_ON(-=, target)
    ORVEX_TT_HANDED_ON(*=, target)
    ORVEX_TT_HANDED_ON(/=, target)
    ORVEX_TT_HANDED_ON(%=, target)
    ORVEX_TT_HANDED_ON(&=, target)
    ORVEX_TT_HANDED_ON(|=, target)
    ORVEX_TT_HANDED_ON(^=, target)
    ORVEX_TT_HANDED_ON(<<=, target)
    ORVEX_TT_HANDED_ON(>>=, target)
#undef ORVEX_TT_HANDED_ON

private:
    T m_value;
};

template<typename T>
struct is_captured_operand : traits::false_type {};
template<typename T>
struct is_captured_operand<captured_operand<T>> : traits::true_type {};

struct decomposer {
    template<typename L, typename traits::enable_if<!is_scalar_operand<L>::value, int>::type = 0>
    captured_operand<L&&> operator<<(L&& left) const
    {
        return captured_operand<L&&>(static_cast<L&&>(left));
    }
    template<typename L, typename traits::enable_if<is_scalar_operand<L>::value, int>::type = 0>
    captured_operand<L const&> operator<<(L const& left) const
    {
        return captured_operand<L const&>(left);
    }
};

template<typename E>
inline void check_expression(E const& e, char const* descr, char const* file_name, std::size_t line_num, tool_level tl)
{
    if constexpr(is_compared_expression<E>::value) {
        if(!e.passed())
            report_compared<check_compared_expression, typename E::left_type, typename E::right_type>(
                false, e.left(), e.right(), descr, file_name, line_num, tl, E::kind);
        else if(!unit_test::ut_detail::try_inline_pass(file_name))
            report_compared<check_compared_expression, typename E::left_type, typename E::right_type>(
                true, e.left(), e.right(), descr, file_name, line_num, tl, E::kind);
    } else if constexpr(is_captured_operand<E>::value) {
        check_pred(e.get(), descr, file_name, line_num, tl);
    } else {
        check_pred(e, descr, file_name, line_num, tl);
    }
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#pragma GCC diagnostic pop
ORVEX_TT_DESIGN_WARNINGS_ON

// clang warns that the overloaded << binds more tightly than the comparison
// after it: that is the point here.
#if defined(__clang__)
#define ORVEX_TT_DECOMPOSE(...)                                                                                       \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Woverloaded-shift-op-parentheses\"")(       \
        ::orvex::test_tools::tt_detail::decomposer() << __VA_ARGS__) _Pragma("clang diagnostic pop")
#else
#define ORVEX_TT_DECOMPOSE(...) (::orvex::test_tools::tt_detail::decomposer() << __VA_ARGS__)
#endif

#endif
