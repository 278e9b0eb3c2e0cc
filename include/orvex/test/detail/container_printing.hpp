// How a check prints a value that has no output operator of its own but is
// made of values it can print: a range (anything with begin and end: the
// standard containers, C arrays) as "{ 1, 2, 3 }", cut after its first
// elements with its size shown; std::optional as its value or "nullopt";
// std::pair and std::tuple as "(1, 2)". Strings inside them are quoted.
// Needs no iostreams: the library writes the punctuation and keeps the
// stream's flags.
#ifndef ORVEX_TEST_DETAIL_CONTAINER_PRINTING_HPP
#define ORVEX_TEST_DETAIL_CONTAINER_PRINTING_HPP

#include <orvex/test/detail/declared_value.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/std_declarations.hpp>
#include <orvex/test/detail/type_traits.hpp>

#include <cstddef>
#include <iosfwd>

namespace orvex {
namespace test_tools {
namespace tt_detail {

template<typename T>
inline void print_value(std::ostream& ostr, T const& t);
template<typename T>
void print_value_of(std::ostream& ostr, void const* value);
// A fixed text, as the stream's operator<< writes a C string.
ORVEX_TEST_API void print_text(std::ostream& ostr, char const* text);
// An integer as the stream's operator<< writes one of its type (the other
// types are in value_printers.hpp).
ORVEX_TEST_API void print_integer(std::ostream& ostr, unsigned long value);
// Writes one part through `printer` with the stream's flags kept (a
// character printer may leave it in hexadecimal), between double quotes
// when `quoted`.
ORVEX_TEST_API void print_part_with(std::ostream& ostr, void (*printer)(std::ostream&, void const*), void const* value,
                                    bool quoted);

// How many elements of a range are printed.
constexpr std::size_t printed_elements = 32;

template<typename T, typename = void>
struct is_printable_range : traits::false_type {};
template<typename... Types>
struct make_void {
    typedef void type;
};
// std::pair, std::tuple and anything else with a tuple size (std::array,
// also a range, prints as one), without including <tuple>.
template<typename T, typename = void>
struct is_tuple_like : traits::false_type {};
template<typename T>
struct is_tuple_like<T, typename make_void<decltype(std::tuple_size<T>::value)>::type> : traits::true_type {};

// What a range-for takes: begin and end as members, or found by
// argument-dependent lookup (C arrays are printed on their own).
template<typename T, typename = void>
struct has_free_range : traits::false_type {};
template<typename T>
struct has_free_range<T, typename make_void<decltype(begin(declared_value<T const&>())),
                                            decltype(end(declared_value<T const&>()))>::type> : traits::true_type {};
template<typename T, typename = void>
struct has_member_range : traits::false_type {};
template<typename T>
struct has_member_range<T, typename make_void<decltype(declared_value<T const&>().begin()),
                                              decltype(declared_value<T const&>().end())>::type> : traits::true_type {
};
template<typename T>
struct is_printable_range<T, typename traits::enable_if<has_member_range<T>::value || has_free_range<T>::value>::type>
    : traits::true_type {};

template<typename T>
struct is_optional : traits::false_type {};
template<typename T>
struct is_optional<std::optional<T>> : traits::true_type {};


template<typename Char>
struct is_character
    : traits::bool_constant<traits::is_same<Char, char>::value || traits::is_same<Char, wchar_t>::value
                            || traits::is_same<Char, char16_t>::value || traits::is_same<Char, char32_t>::value
#if defined(__cpp_char8_t)
                            || traits::is_same<Char, char8_t>::value
#endif
                            > {
};

// The strings and string views of the character types (they have character
// traits), and pointers to characters.
template<typename T, typename = void>
struct is_quoted_string : traits::false_type {};
template<typename T>
struct is_quoted_string<T, decltype(void(declared_value<typename T::traits_type::char_type>()))>
    : is_character<typename T::traits_type::char_type> {};
template<typename Char>
struct is_quoted_string<Char*, void> : is_character<typename traits::remove_const<Char>::type> {};

// A part of a composite value: strings between double quotes.
template<typename Stream, typename T>
inline void print_part(Stream& ostr, T const& t)
{
    print_part_with(ostr, &print_value_of<T>, static_cast<void const*>(__builtin_addressof(t)),
                    is_quoted_string<typename traits::decay<T>::type>::value);
}

template<typename Stream, typename Range>
inline void print_range(Stream& ostr, Range const& range)
{
    // unsigned long, as print_integer takes it: no cast, which is useless
    // where std::size_t is unsigned long.
    unsigned long count = 0;
    for(auto const& element : range) {
        if(count < printed_elements) {
            print_text(ostr, count == 0 ? "{ " : ", ");
            print_part(ostr, element);
        }
        ++count;
    }
    if(count == 0) {
        print_text(ostr, "{}");
    } else if(count > printed_elements) {
        print_text(ostr, ", ... (");
        print_integer(ostr, count);
        print_text(ostr, " elements) }");
    } else {
        print_text(ostr, " }");
    }
}

template<typename Stream, typename Optional>
inline void print_optional(Stream& ostr, Optional const& value)
{
    if(value)
        print_part(ostr, *value);
    else
        print_text(ostr, "nullopt");
}

// Not for use: it makes get<I>(value) below a call of a template, which
// argument-dependent lookup resolves to the tuple's own get.
struct no_tuple {};
template<std::size_t Index>
void get(no_tuple);

template<std::size_t Index, std::size_t Count, typename Stream, typename Tuple>
inline void print_members(Stream& ostr, Tuple const& value)
{
    if constexpr(Index < Count) {
        if constexpr(Index != 0)
            print_text(ostr, ", ");
        print_part(ostr, get<Index>(value));
        print_members<Index + 1, Count>(ostr, value);
    }
}

template<typename Stream, typename Tuple>
inline void print_tuple(Stream& ostr, Tuple const& value)
{
    print_text(ostr, "(");
    print_members<0, std::tuple_size<Tuple>::value>(ostr, value);
    print_text(ostr, ")");
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
