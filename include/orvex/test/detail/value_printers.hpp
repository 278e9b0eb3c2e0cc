// How a check prints its operands: the library's printers for built-in
// types, characters and strings, and a value's own output operator. Needs no
// iostreams: the library owns the streams, and a value of the user's own type
// is printed through its operator<< on std::ostream, which is instantiated
// only for such a value (its author includes <ostream> to write one).
#ifndef ORVEX_TEST_DETAIL_VALUE_PRINTERS_HPP
#define ORVEX_TEST_DETAIL_VALUE_PRINTERS_HPP

#include <orvex/test/detail/container_printing.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/type_traits.hpp>

#include <cstddef>
#include <iosfwd>

namespace orvex {
namespace test_tools {
namespace tt_detail {

ORVEX_TEST_API void print_shortest(std::ostream& ostr, float value);
ORVEX_TEST_API void print_shortest(std::ostream& ostr, double value);
ORVEX_TEST_API void print_shortest(std::ostream& ostr, long double value);
// An integer as the stream's operator<< writes one of its type.
ORVEX_TEST_API void print_integer(std::ostream& ostr, short value);
ORVEX_TEST_API void print_integer(std::ostream& ostr, unsigned short value);
ORVEX_TEST_API void print_integer(std::ostream& ostr, int value);
ORVEX_TEST_API void print_integer(std::ostream& ostr, unsigned int value);
ORVEX_TEST_API void print_integer(std::ostream& ostr, long value);
// (print_integer of unsigned long and print_text are declared in
// container_printing.hpp.)
ORVEX_TEST_API void print_integer(std::ostream& ostr, long long value);
ORVEX_TEST_API void print_integer(std::ostream& ostr, unsigned long long value);
// Wide characters on a narrow stream: characters outside ASCII print as '?'.
ORVEX_TEST_API void print_narrowed(std::ostream& ostr, wchar_t const* value, std::size_t length);
// Strings of char16_t, char32_t and char8_t, written as UTF-8; a unit that
// is not part of a valid sequence prints as '?'.
ORVEX_TEST_API void print_utf(std::ostream& ostr, char16_t const* value, std::size_t length);
ORVEX_TEST_API void print_utf(std::ostream& ostr, char32_t const* value, std::size_t length);
ORVEX_TEST_API void print_utf(std::ostream& ostr, char const* value, std::size_t length);
// A character of a wide type: quoted when it is printable ASCII, else its
// code in hexadecimal, the way a char prints.
ORVEX_TEST_API void print_wide_char(std::ostream& ostr, unsigned long code);

// A character type other than char.
template<typename T>
struct is_wide_char : traits::bool_constant<is_character<T>::value && !traits::is_same<T, char>::value> {};

template<typename T, typename = void>
struct has_output_operator : traits::false_type {};
template<typename T>
struct has_output_operator<T, decltype(void(declared_value<std::ostream&>() << declared_value<T const&>()))>
    : traits::true_type {};

// std::wstring and std::wstring_view: wide characters with traits, a
// pointer to them and a length.
template<typename T, typename = void>
struct is_wide_string : traits::false_type {};
template<typename T>
struct is_wide_string<T, typename make_void<typename T::traits_type, decltype(declared_value<T const&>().data()),
                                            decltype(declared_value<T const&>().size())>::type>
    : traits::is_same<typename T::traits_type::char_type, wchar_t> {};

template<typename T>
struct print_log_value;

// A proxy reference to a bit that prints as the bool it stands for,
// whichever header is included: std::vector<bool>::reference and
// std::bitset<N>::reference convert to bool and flip their bit. (Through
// <ostream> they would print as a number, through the light header not at
// all.)
template<typename T, typename = void>
struct is_bit_reference : traits::false_type {};
template<typename T>
struct is_bit_reference<T, typename make_void<decltype(declared_value<T&>().flip()),
                                              decltype(static_cast<bool>(declared_value<T const&>()))>::type>
    : traits::true_type {};

// A string or string view of char16_t, char32_t or char8_t.
template<typename T, typename = void>
struct is_utf_string : traits::false_type {};
template<typename T>
struct is_utf_string<T, typename traits::enable_if<is_quoted_string<T>::value && !traits::is_pointer<T>::value>::type>
    : traits::bool_constant<!traits::is_same<typename T::traits_type::char_type, char>::value
                            && !traits::is_same<typename T::traits_type::char_type, wchar_t>::value> {};

inline char16_t const* utf_units(char16_t const* units)
{
    return units;
}
inline char32_t const* utf_units(char32_t const* units)
{
    return units;
}
#if defined(__cpp_char8_t)
inline char const* utf_units(char8_t const* units)
{
    return reinterpret_cast<char const*>(units);
}
#endif

template<>
struct print_log_value<char> {
    ORVEX_TEST_API void operator()(std::ostream& ostr, char t) const;
};

// Values of other types: through their output operator, with the exceptions
// below; a type without one prints a stand-in.
template<typename T>
struct print_log_value {
    void operator()(std::ostream& ostr, T const& t) const
    {
        if constexpr(traits::is_same<T, bool>::value)
            print_text(ostr, t ? "true" : "false");
        else if constexpr(traits::is_same<T, signed char>::value)
            print_log_value<char>()(ostr, static_cast<char>(t));
        else if constexpr(is_wide_char<T>::value)
            print_wide_char(ostr, static_cast<unsigned long>(static_cast<typename traits::make_unsigned<T>::type>(t)));
        else if constexpr(traits::is_floating_point<T>::value)
            print_shortest(ostr, t);
        else if constexpr(traits::is_integral<T>::value)
            print_integer(ostr, t);
        else if constexpr(traits::is_same<T, std::nullptr_t>::value)
            print_text(ostr, "nullptr");
        else if constexpr(is_wide_string<T>::value)
            print_narrowed(ostr, t.data(), t.size());
        else if constexpr(is_utf_string<T>::value)
            print_utf(ostr, utf_units(t.data()), t.size());
        else if constexpr(traits::is_array<T>::value)
            print_range(ostr, t);
        else if constexpr(is_bit_reference<T>::value)
            print_text(ostr, static_cast<bool>(t) ? "true" : "false");
        else if constexpr(traits::is_enum<T>::value && !has_output_operator<T>::value)
            print_integer(
                ostr,
                static_cast<
                    typename traits::conditional<traits::is_signed<typename traits::underlying_type<T>::type>::value,
                                                 long long, unsigned long long>::type>(t));
        else if constexpr(has_output_operator<T>::value)
            ostr << t;
        else if constexpr(is_optional<T>::value)
            print_optional(ostr, t);
        else if constexpr(traits::is_same<T, std::nullopt_t>::value)
            print_text(ostr, "nullopt");
        else if constexpr(is_printable_range<T>::value)
            print_range(ostr, t);
        else if constexpr(is_tuple_like<T>::value)
            print_tuple(ostr, t);
        else
            print_text(ostr, "[value without operator<<]");
    }
};

template<>
struct print_log_value<unsigned char> {
    ORVEX_TEST_API void operator()(std::ostream& ostr, unsigned char t) const;
};
template<>
struct print_log_value<char const*> {
    ORVEX_TEST_API void operator()(std::ostream& ostr, char const* t) const;
};
template<>
struct print_log_value<wchar_t const*> {
    ORVEX_TEST_API void operator()(std::ostream& ostr, wchar_t const* t) const;
};
// Other object pointers: their address, as the stream writes it.
template<>
struct print_log_value<void const*> {
    ORVEX_TEST_API void operator()(std::ostream& ostr, void const* t) const;
};
template<>
struct print_log_value<char16_t const*> {
    ORVEX_TEST_API void operator()(std::ostream& ostr, char16_t const* t) const;
};
template<>
struct print_log_value<char32_t const*> {
    ORVEX_TEST_API void operator()(std::ostream& ostr, char32_t const* t) const;
};
#if defined(__cpp_char8_t)
// Inline: the library itself may be built without char8_t.
template<>
struct print_log_value<char8_t const*> {
    void operator()(std::ostream& ostr, char8_t const* t) const
    {
        if(t) {
            std::size_t length = 0;
            while(t[length])
                ++length;
            print_utf(ostr, utf_units(t), length);
        } else {
            print_text(ostr, "null string");
        }
    }
};
#endif

// The type a value is printed as: arrays and pointers of characters print
// as C strings; other arrays print their elements; other pointers to
// objects print as addresses (an unsigned char* is not a string).
template<typename T>
struct print_as {
    typedef typename traits::decay<T const>::type decayed;
    template<typename P, bool = traits::is_pointer<P>::value>
    struct pointer_kind {
        typedef P type;
    };
    template<typename P>
    struct pointer_kind<P, true> {
        typedef typename traits::remove_pointer<P>::type pointee;
        typedef typename traits::remove_const<pointee>::type unqualified;
        typedef typename traits::conditional<
            is_character<unqualified>::value, unqualified const*,
            typename traits::conditional<traits::is_object<pointee>::value && !traits::is_volatile<pointee>::value,
                                         void const*, P>::type>::type type;
    };
    typedef typename traits::conditional<
        traits::is_array<T>::value
            && !is_character<typename traits::remove_cv<typename traits::remove_extent<T>::type>::type>::value,
        T, typename pointer_kind<decayed>::type>::type type;
};

template<typename T>
inline void print_value(std::ostream& ostr, T const& t)
{
    typedef typename print_as<T>::type printed_type;
    // A scalar prints from a copy, so that a volatile operand prints too.
    if constexpr(traits::is_scalar<printed_type>::value)
        print_log_value<printed_type>()(ostr, static_cast<printed_type>(t));
    else
        print_log_value<printed_type>()(ostr, t);
}

// The printed text of one value, held by the library: short texts in place,
// longer ones on the heap. Any bytes, a zero byte too.
class value_text {
public:
    value_text() : m_data(m_small), m_size(0) { m_small[0] = '\0'; }
    ~value_text()
    {
        if(m_data != m_small)
            release(m_data);
    }
    value_text(value_text const&) = delete;
    value_text& operator=(value_text const&) = delete;

    char const* c_str() const { return m_data; }
    char const* data() const { return m_data; }
    std::size_t size() const { return m_size; }

    // The decimal text of an integer, the shortest round-trip text of a
    // floating-point value: what a fresh stream prints, without a stream.
    ORVEX_TEST_API void set_number(long long value);
    ORVEX_TEST_API void set_number(unsigned long long value);
    ORVEX_TEST_API void set_number(float value);
    ORVEX_TEST_API void set_number(double value);
    ORVEX_TEST_API void set_number(long double value);
    // What `printer` writes of `value` on a fresh stream.
    ORVEX_TEST_API void set_printed(void (*printer)(std::ostream&, void const*), void const* value);

private:
    void assign(char const* text, std::size_t size);
    ORVEX_TEST_API static void release(char* data);

    char* m_data;
    std::size_t m_size;
    char m_small[48];
};

template<typename T>
void print_value_of(std::ostream& ostr, void const* value)
{
    print_value(ostr, *static_cast<T const*>(value));
}

// Sets `text` to the printed value of t.
template<typename T>
inline void print_to_text(value_text& text, T const& t)
{
    typedef typename print_as<T>::type printed_type;
    // Numbers, the most common operands, need no stream: the text is the one
    // a fresh stream would print.
    if constexpr(traits::is_integral<printed_type>::value && !traits::is_same<printed_type, bool>::value
                 && !traits::is_same<printed_type, char>::value && !traits::is_same<printed_type, signed char>::value
                 && !traits::is_same<printed_type, unsigned char>::value && !is_wide_char<printed_type>::value) {
        if constexpr(traits::is_signed<printed_type>::value)
            text.set_number(static_cast<long long>(t));
        else
            text.set_number(static_cast<unsigned long long>(t));
    } else if constexpr(traits::is_floating_point<printed_type>::value) {
        text.set_number(static_cast<printed_type>(t));
    } else {
        text.set_printed(&print_value_of<T>,
                         const_cast<void const*>(static_cast<void const volatile*>(__builtin_addressof(t))));
    }
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
