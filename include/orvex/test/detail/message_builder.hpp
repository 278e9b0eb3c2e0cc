// The text of a check's message, written with << as on a std::ostream but
// without iostreams in the header: the library's string stream is held in
// place and written by the library for built-in types, C strings and
// manipulators; a value of another type (std::string, a type of the user's)
// goes through its operator<< on std::ostream, instantiated only for such a
// value, so that its author includes the headers it needs.
#ifndef ORVEX_TEST_DETAIL_MESSAGE_BUILDER_HPP
#define ORVEX_TEST_DETAIL_MESSAGE_BUILDER_HPP

#include <orvex/test/detail/check_routine.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/type_traits.hpp>
#include <orvex/test/detail/value_printers.hpp>

#include <cstddef>
#include <iosfwd>

namespace orvex {
namespace test_tools {
namespace tt_detail {

class ORVEX_TEST_API message_builder {
public:
    message_builder();
    ~message_builder();
    message_builder(message_builder const&) = delete;
    message_builder& operator=(message_builder const&) = delete;

    // For use as a temporary on the left of <<.
    message_builder& ref() { return *this; }

    // The stream the text is written on.
    std::ostream& stream();
    // The same as the message stream check_impl takes.
    wrap_stringstream& wrapped() { return *reinterpret_cast<wrap_stringstream*>(m_storage); }

private:
    // A wrap_stringstream; the library checks that it fits.
    alignas(16) unsigned char m_storage[512];
};

ORVEX_TEST_API message_builder& operator<<(message_builder& b, bool value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, char value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, signed char value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, unsigned char value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, short value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, unsigned short value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, int value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, unsigned int value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, long value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, unsigned long value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, long long value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, unsigned long long value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, float value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, double value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, long double value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, char const* value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, signed char const* value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, unsigned char const* value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, void const* value);
ORVEX_TEST_API message_builder& operator<<(message_builder& b, std::nullptr_t);
// Manipulators such as std::hex and std::endl.
ORVEX_TEST_API message_builder& operator<<(message_builder& b, std::ios_base& (*manip)(std::ios_base&));
ORVEX_TEST_API message_builder& operator<<(message_builder& b, std::basic_ios<char>& (*manip)(std::basic_ios<char>&));
ORVEX_TEST_API message_builder& operator<<(message_builder& b, std::ostream& (*manip)(std::ostream&));

// Values of other types: arrays as their first element's pointer, pointers
// and enumerations as a stream writes them (a character pointer as a C
// string); everything else through its operator<< on std::ostream.
template<typename T>
inline message_builder& operator<<(message_builder& b, T const& value)
{
    if constexpr(traits::is_array<T>::value) {
        return b << static_cast<typename traits::decay<T const&>::type>(value);
    } else if constexpr(traits::is_pointer<T>::value) {
        typedef typename traits::remove_pointer<T>::type pointee;
        typedef typename traits::remove_const<pointee>::type character;
        if constexpr(traits::is_function<pointee>::value || traits::is_volatile<pointee>::value)
            return b << static_cast<bool>(value);
        else if constexpr(traits::is_same<character, char>::value || traits::is_same<character, signed char>::value
                          || traits::is_same<character, unsigned char>::value)
            return b << static_cast<character const*>(value);
        else
            return b << static_cast<void const*>(value);
    } else if constexpr(traits::is_member_pointer<T>::value) {
        return b << static_cast<bool>(value);
    } else if constexpr(traits::is_arithmetic<T>::value) {
        // A wide character type: promoted, as a stream writes it.
        return b << +value;
    } else if constexpr(traits::is_enum<T>::value && !has_output_operator<T>::value) {
        typedef typename traits::underlying_type<T>::type underlying;
        // Promoted as a stream writes it; a character type underneath is
        // written as that character type.
        if constexpr(traits::is_same<underlying, char>::value || traits::is_same<underlying, signed char>::value
                     || traits::is_same<underlying, unsigned char>::value)
            return b << static_cast<underlying>(value);
        else
            return b << +value;
    } else {
        b.stream() << value;
        return b;
    }
}

// The message of a _MESSAGE check and its kin: the texts check_impl takes.
ORVEX_TEST_API void check_message(predicate_result const& pr, message_builder& message, char const* file_name,
                                  std::size_t line_num, tool_level tl, check_type ct);

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
