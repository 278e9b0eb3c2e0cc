// The message of a check, written on the library's string stream.
#include <orvex/test/detail/message_builder.hpp>

#include <orvex/test/predicate_result.hpp>
#include <orvex/test/utils/wrap_stringstream.hpp>

#include <new>
#include <ostream>

namespace orvex {
namespace test_tools {
namespace tt_detail {

// Builds the stream inside m_storage without a separate allocation for the object. If the stream
// type outgrows that space, the build stops here instead of the constructor writing past it.
message_builder::message_builder()
{
    static_assert(sizeof(wrap_stringstream) <= sizeof(m_storage), "the message stream fits in its place");
    static_assert(alignof(wrap_stringstream) <= 16, "the message stream's place is aligned for it");
    new(m_storage) wrap_stringstream;
}

message_builder::~message_builder()
{
    // Placement new needs this explicit destructor call; the storage would not destroy the stream
    // by itself.
    wrapped().~wrap_stringstream();
}

std::ostream& message_builder::stream()
{
    // Exposes the inner stream, so text written through it lands in the same message that
    // check_message hands on.
    return wrapped().stream();
}

namespace {

// Every operator below ends here. Formatting state stays on the stream between calls, so a
// manipulator affects the values after it: std::hex followed by 255 prints ff.
template<typename T>
message_builder& write(message_builder& b, T value)
{
    b.stream() << value;
    return b;
}

} // namespace

message_builder& operator<<(message_builder& b, bool value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, char value)
{
    return write(b, value);
}
// Like plain char, the signed and unsigned forms print as a character, not as a number.
message_builder& operator<<(message_builder& b, signed char value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, unsigned char value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, short value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, unsigned short value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, int value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, unsigned int value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, long value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, unsigned long value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, long long value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, unsigned long long value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, float value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, double value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, long double value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, char const* value)
{
    return write(b, value);
}
// Without this overload and the next, such strings would convert to void const* and print as an
// address.
message_builder& operator<<(message_builder& b, signed char const* value)
{
    return write(b, value);
}
message_builder& operator<<(message_builder& b, unsigned char const* value)
{
    return write(b, value);
}
// Pointers to other object types convert to this one and print as an address.
message_builder& operator<<(message_builder& b, void const* value)
{
    return write(b, value);
}
// A literal nullptr converts equally well to several pointer overloads, so it needs an exact match
// to avoid ambiguity.
message_builder& operator<<(message_builder& b, std::nullptr_t)
{
    return write(b, nullptr);
}
message_builder& operator<<(message_builder& b, std::ios_base& (*manip)(std::ios_base&))
{
    return write(b, manip);
}
message_builder& operator<<(message_builder& b, std::basic_ios<char>& (*manip)(std::basic_ios<char>&))
{
    return write(b, manip);
}
// The exact function type lets the compiler pick the right instance of a template such as
// std::endl.
message_builder& operator<<(message_builder& b, std::ostream& (*manip)(std::ostream&))
{
    return write(b, manip);
}

// Passes no texts, so ct must be a type for which check_impl reads none, such as CHECK_PRED,
// CHECK_MSG or MSG_ONLY; a comparison type would read arguments that were never passed. A failed
// REQUIRE throws through here.
void check_message(predicate_result const& pr, message_builder& message, char const* file_name, std::size_t line_num,
                   tool_level tl, check_type ct)
{
    check_impl(pr, message.wrapped(), const_string(file_name), line_num, tl, ct, 0);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
