// The type traits the header of a test file uses, without <type_traits>
// (the largest part of its compile time): the few it needs, with the
// meaning of the standard's, and the compiler's own built-ins where the
// standard's need them (enumerations and their underlying types).
#ifndef ORVEX_TEST_DETAIL_TYPE_TRAITS_HPP
#define ORVEX_TEST_DETAIL_TYPE_TRAITS_HPP

// For the standard library's own macros: which library, and what it counts
// as integral and floating-point beyond the standard types.
#include <cstddef>

namespace orvex {
namespace traits {

// Base of the yes/no traits below: each derives from true_type, false_type or a bool_constant of
// an expression, and callers read the answer as ::value. There is no conversion to bool, so a
// trait has to be read through value.
template<bool B>
struct bool_constant {
    static constexpr bool value = B;
};
typedef bool_constant<true> true_type;
typedef bool_constant<false> false_type;

// Exact comparison, qualifiers included: is_same<int, int const> is false. Traits that should
// ignore const and volatile strip them first, as is_void does.
template<typename T, typename U>
struct is_same : false_type {};
template<typename T>
struct is_same<T, T> : true_type {};

// With false there is no member type, so naming it in a template's signature or specialization
// arguments drops that candidate instead of stopping the compilation.
template<bool B, typename T = void>
struct enable_if {};
template<typename T>
struct enable_if<true, T> {
    typedef T type;
};

// Both T and F are written out before one is picked, so both must be valid types even where the
// condition rules one out.
template<bool B, typename T, typename F>
struct conditional {
    typedef T type;
};
template<typename T, typename F>
struct conditional<false, T, F> {
    typedef F type;
};

template<typename T>
struct remove_reference {
    typedef T type;
};
template<typename T>
struct remove_reference<T&> {
    typedef T type;
};
template<typename T>
struct remove_reference<T&&> {
    typedef T type;
};

// Only the outermost const goes: int* const becomes int*, while int const* stays as it is.
template<typename T>
struct remove_const {
    typedef T type;
};
template<typename T>
struct remove_const<T const> {
    typedef T type;
};
template<typename T>
struct remove_volatile {
    typedef T type;
};
template<typename T>
struct remove_volatile<T volatile> {
    typedef T type;
};
// For int const volatile, the inner step leaves int const and the outer one int.
template<typename T>
struct remove_cv {
    typedef typename remove_const<typename remove_volatile<T>::type>::type type;
};

template<typename T>
struct is_volatile : false_type {};
template<typename T>
struct is_volatile<T volatile> : true_type {};

template<typename T>
struct is_reference : false_type {};
template<typename T>
struct is_reference<T&> : true_type {};
template<typename T>
struct is_reference<T&&> : true_type {};

// Function types (and references) are the only types that stay the same
// when const is added.
template<typename T>
struct is_function : bool_constant<is_same<T const, T>::value && !is_reference<T>::value> {};
// Needed because adding const to int const changes nothing either, so the test above alone would
// take it for a function. Function types do not match this pattern.
template<typename T>
struct is_function<T const> : false_type {};

// A reference to an array is not an array here; decay strips the reference before it asks.
template<typename T>
struct is_array : false_type {};
template<typename T>
struct is_array<T[]> : true_type {};
// decltype(sizeof(0)) is std::size_t, the type in which an array bound is deduced.
template<typename T, decltype(sizeof(0)) N>
struct is_array<T[N]> : true_type {};

// The outermost bound only: int[3][4] gives 3. An array of unknown bound gives 0, as a type that
// is no array does.
template<typename T>
struct extent {
    static constexpr decltype(sizeof(0)) value = 0;
};
template<typename T, decltype(sizeof(0)) N>
struct extent<T[N]> {
    static constexpr decltype(sizeof(0)) value = N;
};

// Takes off one dimension: int[3][4] becomes int[4]. Const elements stay const.
template<typename T>
struct remove_extent {
    typedef T type;
};
template<typename T>
struct remove_extent<T[]> {
    typedef T type;
};
template<typename T, decltype(sizeof(0)) N>
struct remove_extent<T[N]> {
    typedef T type;
};

namespace detail {
template<typename T>
struct is_pointer : false_type {};
template<typename T>
struct is_pointer<T*> : true_type {};
template<typename T>
struct is_member_pointer : false_type {};
// T may also be a function type, so pointers to member functions match as well as pointers to data
// members.
template<typename T, typename C>
struct is_member_pointer<T C::*> : true_type {};
} // namespace detail

// Qualifiers of the pointer itself are removed first, since int* const would not match the T*
// pattern in detail.
template<typename T>
struct is_pointer : detail::is_pointer<typename remove_cv<T>::type> {};
template<typename T>
struct is_member_pointer : detail::is_member_pointer<typename remove_cv<T>::type> {};

// A qualified pointer is a distinct type, hence one specialization for each combination. The
// pointee keeps its own qualifiers: char const* const gives char const.
template<typename T>
struct remove_pointer {
    typedef T type;
};
template<typename T>
struct remove_pointer<T*> {
    typedef T type;
};
template<typename T>
struct remove_pointer<T* const> {
    typedef T type;
};
template<typename T>
struct remove_pointer<T* volatile> {
    typedef T type;
};
template<typename T>
struct remove_pointer<T* const volatile> {
    typedef T type;
};

// As a value passed by value becomes.
template<typename T>
struct decay {
    // The reference goes first, so that char const(&)[4] is seen as the array char const[4] and
    // ends as char const*.
    typedef typename remove_reference<T>::type plain;
    // Qualifiers are dropped only in the last case; array elements keep theirs. The pointer types
    // are formed for every argument, which works because plain is never a reference.
    typedef typename conditional<
        is_array<plain>::value, typename remove_extent<plain>::type*,
        typename conditional<is_function<plain>::value, plain*, typename remove_cv<plain>::type>::type>::type type;
};

namespace detail {
// The specializations list exact, unqualified types; the public is_integral removes const and
// volatile before it looks here. char, signed char and unsigned char are three distinct types, so
// each needs its entry.
template<typename T>
struct is_integral : false_type {};
template<>
struct is_integral<bool> : true_type {};
template<>
struct is_integral<char> : true_type {};
template<>
struct is_integral<signed char> : true_type {};
template<>
struct is_integral<unsigned char> : true_type {};
template<>
struct is_integral<wchar_t> : true_type {};
#if defined(__cpp_char8_t)
template<>
struct is_integral<char8_t> : true_type {};
#endif
template<>
struct is_integral<char16_t> : true_type {};
template<>
struct is_integral<char32_t> : true_type {};
template<>
struct is_integral<short> : true_type {};
template<>
struct is_integral<unsigned short> : true_type {};
template<>
struct is_integral<int> : true_type {};
template<>
struct is_integral<unsigned int> : true_type {};
template<>
struct is_integral<long> : true_type {};
template<>
struct is_integral<unsigned long> : true_type {};
template<>
struct is_integral<long long> : true_type {};
template<>
struct is_integral<unsigned long long> : true_type {};
// The extended integer types, where the standard library counts them: in
// libstdc++ those the compiler names in GNU mode, in libc++ __int128.
#if defined(__GLIBCXX__)
#if defined(__GLIBCXX_TYPE_INT_N_0)
__extension__ template<>
struct is_integral<__GLIBCXX_TYPE_INT_N_0> : true_type {};
// The unsigned variant is a separate type and needs its own entry; __extension__ keeps pedantic
// builds from warning about the non-standard type.
__extension__ template<>
struct is_integral<unsigned __GLIBCXX_TYPE_INT_N_0> : true_type {};
#endif
#if defined(__GLIBCXX_TYPE_INT_N_1)
__extension__ template<>
struct is_integral<__GLIBCXX_TYPE_INT_N_1> : true_type {};
__extension__ template<>
struct is_integral<unsigned __GLIBCXX_TYPE_INT_N_1> : true_type {};
#endif
#if defined(__GLIBCXX_TYPE_INT_N_2)
__extension__ template<>
struct is_integral<__GLIBCXX_TYPE_INT_N_2> : true_type {};
__extension__ template<>
struct is_integral<unsigned __GLIBCXX_TYPE_INT_N_2> : true_type {};
#endif
#if defined(__GLIBCXX_TYPE_INT_N_3)
__extension__ template<>
struct is_integral<__GLIBCXX_TYPE_INT_N_3> : true_type {};
__extension__ template<>
struct is_integral<unsigned __GLIBCXX_TYPE_INT_N_3> : true_type {};
#endif
#elif defined(_LIBCPP_VERSION) && !defined(_LIBCPP_HAS_NO_INT128)
template<>
struct is_integral<__int128_t> : true_type {};
template<>
struct is_integral<__uint128_t> : true_type {};
#endif

template<typename T>
struct is_floating_point : false_type {};
template<>
struct is_floating_point<float> : true_type {};
template<>
struct is_floating_point<double> : true_type {};
template<>
struct is_floating_point<long double> : true_type {};
// libstdc++ counts __float128 in GNU mode.
#if defined(__GLIBCXX__) && !defined(__STRICT_ANSI__) && defined(_GLIBCXX_USE_FLOAT128) && !defined(__CUDACC__)
template<>
struct is_floating_point<__float128> : true_type {};
#endif
} // namespace detail

// The standard integer and character types and bool; the floating-point
// types float, double and long double.
template<typename T>
struct is_integral : detail::is_integral<typename remove_cv<T>::type> {};
template<typename T>
struct is_floating_point : detail::is_floating_point<typename remove_cv<T>::type> {};
template<typename T>
struct is_arithmetic : bool_constant<is_integral<T>::value || is_floating_point<T>::value> {};

// True for scoped and unscoped enumerations alike; plain C++ cannot tell them from classes and
// unions without the built-in.
template<typename T>
struct is_enum : bool_constant<__is_enum(T)> {};
// Only for an enumeration. print_log_value names it inside the branch for enumerations, which is
// discarded for other types.
template<typename T>
struct underlying_type {
    typedef __underlying_type(T) type;
};

template<typename T>
struct is_void : is_same<typename remove_cv<T>::type, void> {};
// What remains after functions, references and void, arrays included. print_as relies on it to
// send object pointers to the void const* printer and leave function pointers alone.
template<typename T>
struct is_object : bool_constant<!is_function<T>::value && !is_reference<T>::value && !is_void<T>::value> {};
// nullptr_t is compared by name because it is neither arithmetic nor a pointer type.
template<typename T>
struct is_scalar
    : bool_constant<is_arithmetic<T>::value || is_enum<T>::value || is_pointer<T>::value || is_member_pointer<T>::value
                    || is_same<typename remove_cv<T>::type, decltype(nullptr)>::value> {};

// For an integral type.
template<typename T>
struct is_signed : bool_constant<(T(-1) < T(0))> {};

// The unsigned integer type of a character type's size.
template<typename T>
struct make_unsigned {
    // The first type of equal size wins, so a 4-byte wchar_t gives unsigned int where int has 4
    // bytes. Going through it before widening avoids sign extension: a wchar_t of -1 becomes
    // 0xFFFFFFFF, not a 64-bit value of all ones. A size that matches none ends as unsigned long
    // long.
    typedef typename conditional<
        sizeof(T) == sizeof(unsigned char), unsigned char,
        typename conditional<
            sizeof(T) == sizeof(unsigned short), unsigned short,
            typename conditional<sizeof(T) == sizeof(unsigned int), unsigned int,
                                 typename conditional<sizeof(T) == sizeof(unsigned long), unsigned long,
                                                      unsigned long long>::type>::type>::type>::type type;
};

} // namespace traits
} // namespace orvex

#endif
