// The light header's own type traits give what the standard's give, for
// every kind of type the printers and checks meet: checked at compile time.
#include <orvex/test/detail/type_traits.hpp>

#include <cstddef>
#include <type_traits>

namespace {

// Compares the library's type traits with those of <type_traits> inside static_assert, so a
// disagreement stops the compile and nothing is left to run. agree holds the comparisons for one
// type, all_agree applies them to a list, and each list below covers one family of types, named in
// its message. Underlying types, signedness and make_unsigned have functions of their own, because
// they do not apply to every type in those lists. The small types that follow supply the
// enumeration, class and union cases.
enum plain_enum { plain_value };
// The fixed underlying type is signed and narrower than int, so a trait that answered int for it
// would be caught.
enum class signed_enum : signed char { value = -1 };
enum class unsigned_enum : unsigned long long { value = 1 };
// function needs no definition: only the type of a pointer to it is used.
struct some_class {
    int member;
    void function();
};
// A union is an object type but not a scalar, and must not be mistaken for an enumeration.
union some_union {
    int i;
};

// No object of type T is made, so void, functions and int[] can be passed as well. For int
// const[3], both sides have to give extent 3, int[3] from remove_const and int const* from decay.
template<typename T>
constexpr bool agree()
{
    namespace o = ::orvex::traits;
    return o::is_array<T>::value == std::is_array<T>::value && o::is_pointer<T>::value == std::is_pointer<T>::value
           && o::is_member_pointer<T>::value == std::is_member_pointer<T>::value
           && o::is_function<T>::value == std::is_function<T>::value
           && o::is_volatile<T>::value == std::is_volatile<T>::value
           && o::is_integral<T>::value == std::is_integral<T>::value
           && o::is_floating_point<T>::value == std::is_floating_point<T>::value
           && o::is_arithmetic<T>::value == std::is_arithmetic<T>::value
           && o::is_enum<T>::value == std::is_enum<T>::value && o::is_scalar<T>::value == std::is_scalar<T>::value
           && o::is_object<T>::value == std::is_object<T>::value
           && o::extent<T>::value == std::extent<T>::value
           && std::is_same<typename o::decay<T>::type, typename std::decay<T>::type>::value
           && std::is_same<typename o::remove_cv<T>::type, typename std::remove_cv<T>::type>::value
           && std::is_same<typename o::remove_const<T>::type, typename std::remove_const<T>::type>::value
           && std::is_same<typename o::remove_extent<T>::type, typename std::remove_extent<T>::type>::value
           && std::is_same<typename o::remove_pointer<T>::type, typename std::remove_pointer<T>::type>::value;
}

// The fold stops at the first type that disagrees, and an empty list gives true. A failure names
// only the family; to find the type, assert agree for its members one at a time.
template<typename... Types>
constexpr bool all_agree()
{
    return (agree<Types>() && ...);
}

static_assert(all_agree<void, void const, bool, char, signed char, unsigned char, wchar_t, char16_t, char32_t,
                        short, unsigned short, int, unsigned, long, unsigned long, long long, unsigned long long,
                        float, double, long double, int const, int volatile, int const volatile, double const>(),
              "fundamental types");
#if defined(__cpp_char8_t)
// char8_t is a type of its own only where the language mode has it, hence the feature test.
static_assert(all_agree<char8_t, char8_t const>(), "char8_t");
#endif
// The extended types, which the standard libraries count as integral or
// floating-point in some modes only (the test is built in both).
#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 wide_int;
// __extension__ keeps pedantic warnings quiet about a type outside the standard.
__extension__ typedef unsigned __int128 wide_unsigned;
static_assert(all_agree<wide_int, wide_unsigned, wide_int const>(), "__int128");
#endif
#if defined(__SIZEOF_FLOAT128__) && !defined(__clang__)
__extension__ typedef __float128 wide_float;
static_assert(all_agree<wide_float, wide_float const>(), "__float128");
#endif
// Where the const stands matters: remove_const turns int* const into int* but leaves int const* as
// it is. std::nullptr_t is a scalar, yet neither a pointer nor arithmetic.
static_assert(all_agree<int&, int const&, int&&, int*, int const*, int* const, int* volatile, int const* const volatile,
                        void*, char const*, wchar_t const*, std::nullptr_t, std::nullptr_t const>(),
              "references, pointers and nullptr_t");
// int[] has extent 0, and int[2][3] has extent 2 and loses only that outer bound. int (&)[3] is a
// reference, so its extent is 0, while decay still yields int*.
static_assert(all_agree<int[3], int const[3], int[], char const[6], int[2][3], int (&)[3], int (*)[3]>(), "arrays");
// noexcept and the ellipsis are part of a function's type, so a trait that lists function forms
// has to know them too.
static_assert(all_agree<void(), int(int, char), void() noexcept, void (*)(), void (&)(), void(...)>(), "functions");
static_assert(all_agree<int some_class::*, void (some_class::*)(), int some_class::*const, some_class, some_class const,
                        some_union, plain_enum, signed_enum const, unsigned_enum>(),
              "classes, enumerations and members");

// Instantiate with enumerations only. For signed_enum both sides give signed char, which is
// signed.
template<typename E>
constexpr bool underlying_agrees()
{
    typedef typename ::orvex::traits::underlying_type<E>::type ours;
    return std::is_same<ours, typename std::underlying_type<E>::type>::value
           && ::orvex::traits::is_signed<ours>::value == std::is_signed<ours>::value;
}
// plain_enum leaves its underlying type to the compiler, so the standard trait is the only
// portable reference for it.
static_assert(underlying_agrees<plain_enum>() && underlying_agrees<signed_enum>() && underlying_agrees<unsigned_enum>(),
              "underlying types and their signedness");

// For wchar_t, char16_t and char32_t the result is not the type itself but an unsigned integer
// type of the same size.
template<typename Char>
constexpr bool unsigned_agrees()
{
    return std::is_same<typename ::orvex::traits::make_unsigned<Char>::type,
                        typename std::make_unsigned<Char>::type>::value;
}
static_assert(unsigned_agrees<wchar_t>() && unsigned_agrees<char16_t>() && unsigned_agrees<char32_t>()
                  && unsigned_agrees<signed char>() && unsigned_agrees<short>() && unsigned_agrees<int>(),
              "unsigned types of the character types");

} // namespace
