// The library's printers for numbers, characters and strings.
#include <orvex/test/detail/value_printers.hpp>

#include <cctype>
#include <charconv>
#include <cstring>
#include <cwchar>
#include <ostream>
#include <sstream>
#include <string>

namespace orvex {
namespace test_tools {
namespace tt_detail {

namespace {

// Long enough for the shortest text of any long double and any integer.
typedef char number_buffer[128];

template<typename Number>
std::size_t number_chars(number_buffer& buffer, Number value)
{
    // The error code is not examined: the result relies on number_buffer being large enough for
    // every type passed in. A smaller buffer would need a check here.
    std::to_chars_result const res = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return static_cast<std::size_t>(res.ptr - buffer);
}

template<typename FPT>
void print_shortest_impl(std::ostream& ostr, FPT value)
{
    number_buffer buffer;
    ostr.write(buffer, static_cast<std::streamsize>(number_chars(buffer, value)));
}

} // namespace

// These overloads bypass the stream's formatting, unlike print_integer below, so a number printed
// after a character code is not affected by flags left on the stream.
void print_shortest(std::ostream& ostr, float value)
{
    print_shortest_impl(ostr, value);
}
void print_shortest(std::ostream& ostr, double value)
{
    print_shortest_impl(ostr, value);
}
void print_shortest(std::ostream& ostr, long double value)
{
    print_shortest_impl(ostr, value);
}

// The integer overloads use the stream's own formatting. If hex and showbase are still set from an
// earlier character code, 16 is written as 0x10; print_part_with restores the flags to prevent
// that between parts.
void print_integer(std::ostream& ostr, short value)
{
    ostr << value;
}
void print_integer(std::ostream& ostr, unsigned short value)
{
    ostr << value;
}
void print_integer(std::ostream& ostr, int value)
{
    ostr << value;
}
void print_integer(std::ostream& ostr, unsigned int value)
{
    ostr << value;
}
void print_integer(std::ostream& ostr, long value)
{
    ostr << value;
}
void print_integer(std::ostream& ostr, unsigned long value)
{
    ostr << value;
}
void print_integer(std::ostream& ostr, long long value)
{
    ostr << value;
}
void print_integer(std::ostream& ostr, unsigned long long value)
{
    ostr << value;
}

// text must not be null; the printer for char const* further down is the one that replaces a null
// pointer.
void print_text(std::ostream& ostr, char const* text)
{
    ostr << text;
}

// Keeps short texts in m_small and longer ones on the heap, with m_data pointing at whichever is
// in use. The old heap buffer is freed before the copy, so text must not point into it.
void value_text::assign(char const* text, std::size_t size)
{
    if(m_data != m_small)
        release(m_data);
    // The comparison is strict to leave room for the terminating zero: the longest text that stays
    // in m_small has sizeof(m_small) - 1 characters.
    m_data = size < sizeof(m_small) ? m_small : new char[size + 1];
    std::memcpy(m_data, text, size);
    m_data[size] = '\0';
    m_size = size;
}

void value_text::release(char* data)
{
    delete[] data;
}

namespace {

// Receives assign as a member pointer because access is checked where the member is named. The
// set_number members may name it whatever its access, and this free function can then call it.
template<typename Number>
void set_number_impl(value_text& text, Number value, void (value_text::*assign)(char const*, std::size_t))
{
    number_buffer buffer;
    (text.*assign)(buffer, number_chars(buffer, value));
}

} // namespace

void value_text::set_number(long long value)
{
    set_number_impl(*this, value, &value_text::assign);
}
void value_text::set_number(unsigned long long value)
{
    set_number_impl(*this, value, &value_text::assign);
}
void value_text::set_number(float value)
{
    set_number_impl(*this, value, &value_text::assign);
}
void value_text::set_number(double value)
{
    set_number_impl(*this, value, &value_text::assign);
}
void value_text::set_number(long double value)
{
    set_number_impl(*this, value, &value_text::assign);
}

void value_text::set_printed(void (*printer)(std::ostream&, void const*), void const* value)
{
    // The printer gets a stream of its own, so flags it leaves set vanish with that stream. It
    // casts value back from void const*, so the two must belong together.
    std::ostringstream ostr;
    printer(ostr, value);
    std::string const text = ostr.str();
    assign(text.data(), text.size());
}

void print_narrowed(std::ostream& ostr, wchar_t const* value, std::size_t length)
{
    for(wchar_t const* end = value + length; value != end; ++value)
        ostr << (*value >= 0 && *value < 0x80 ? static_cast<char>(*value) : '?');
}

namespace {

// One code point as UTF-8; a surrogate or a value past U+10FFFF as '?'.
void put_code_point(std::ostream& ostr, unsigned long code)
{
    char bytes[4];
    std::size_t length = 0;
    if(code < 0x80) {
        bytes[length++] = static_cast<char>(code);
    } else if(code < 0x800) {
        bytes[length++] = static_cast<char>(0xC0 | (code >> 6));
        bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if(code < 0x10000 && (code < 0xD800 || code > 0xDFFF)) {
        // Splits 16 bits into groups of 4, 6 and 6. U+20AC gives 0xE2, 0x82, 0xAC. Surrogates fail
        // both this range and the next one, and so end in the '?' branch.
        bytes[length++] = static_cast<char>(0xE0 | (code >> 12));
        bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if(code >= 0x10000 && code <= 0x10FFFF) {
        bytes[length++] = static_cast<char>(0xF0 | (code >> 18));
        bytes[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes[length++] = '?';
    }
    ostr.write(bytes, static_cast<std::streamsize>(length));
}

// Counts code units and not characters: a surrogate pair adds 2. value must be non-null and end in
// a zero unit.
template<typename Char>
std::size_t units_of(Char const* value)
{
    std::size_t length = 0;
    while(value[length])
        ++length;
    return length;
}

} // namespace

void print_utf(std::ostream& ostr, char16_t const* value, std::size_t length)
{
    for(std::size_t i = 0; i < length; ++i) {
        unsigned long const unit = value[i];
        // A high surrogate is combined only with a low one directly after it, and the test of i +
        // 1 keeps the look ahead inside length. 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        if(unit >= 0xD800 && unit < 0xDC00 && i + 1 < length && value[i + 1] >= 0xDC00 && value[i + 1] < 0xE000) {
            put_code_point(ostr,
                           0x10000 + ((unit - 0xD800) << 10) + (static_cast<unsigned long>(value[i + 1]) - 0xDC00));
            // The low surrogate is already used up; without this step it would be printed again as
            // '?'.
            ++i;
        } else {
            // An unpaired surrogate also comes here and is written as '?' by put_code_point.
            put_code_point(ostr, unit);
        }
    }
}

void print_utf(std::ostream& ostr, char32_t const* value, std::size_t length)
{
    for(std::size_t i = 0; i < length; ++i)
        put_code_point(ostr, value[i]);
}

// The bytes are passed through as they are, without a check of their encoding; zeros within length
// are written too.
void print_utf(std::ostream& ostr, char const* value, std::size_t length)
{
    ostr.write(value, static_cast<std::streamsize>(length));
}

void print_log_value<char16_t const*>::operator()(std::ostream& ostr, char16_t const* t) const
{
    // The null test must precede units_of, which reads through the pointer.
    if(t)
        print_utf(ostr, t, units_of(t));
    else
        ostr << "null string";
}

void print_log_value<char32_t const*>::operator()(std::ostream& ostr, char32_t const* t) const
{
    if(t)
        print_utf(ostr, t, units_of(t));
    else
        ostr << "null string";
}


namespace {

// A character between single quotes when printable, else its code in
// hexadecimal with the base shown; the flags stay set.
template<typename Code>
void print_character(std::ostream& ostr, bool printable, char c, Code code)
{
    if(printable)
        ostr << '\'' << c << '\'';
    else
        ostr << std::hex << std::showbase << code;
}

} // namespace

void print_wide_char(std::ostream& ostr, unsigned long code)
{
    bool const printable = code < 0x80 && std::isprint(static_cast<unsigned char>(code));
    print_character(ostr, printable, static_cast<char>(code), code);
}

void print_log_value<char>::operator()(std::ostream& ostr, char t) const
{
    print_character(ostr, std::isprint(static_cast<unsigned char>(t)) != 0, t, static_cast<int>(t));
}

void print_log_value<unsigned char>::operator()(std::ostream& ostr, unsigned char t) const
{
    // Without the cast the stream would write the byte as a character instead of its code.
    ostr << std::hex << std::showbase << static_cast<int>(t);
}

void print_log_value<char const*>::operator()(std::ostream& ostr, char const* t) const
{
    ostr << (t ? t : "null string");
}

void print_log_value<wchar_t const*>::operator()(std::ostream& ostr, wchar_t const* t) const
{
    if(!t)
        t = L"null string";
    print_narrowed(ostr, t, std::wcslen(t));
}

void print_log_value<void const*>::operator()(std::ostream& ostr, void const* t) const
{
    ostr << t;
}

// Writes one value as part of a longer text. The flags are put back afterwards because the
// character printers leave hex and showbase set, which would change the integers that follow.
// Quotes inside the value are not escaped.
void print_part_with(std::ostream& ostr, void (*printer)(std::ostream&, void const*), void const* value, bool quoted)
{
    std::ios_base::fmtflags const flags = ostr.flags();
    if(quoted)
        ostr << '"';
    printer(ostr, value);
    if(quoted)
        ostr << '"';
    ostr.flags(flags);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
