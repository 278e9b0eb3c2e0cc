// XML escaping, shared by the XML log and the XML report.
#include <orvex/test/utils/xml_printer.hpp>

#include <orvex/test/utils/fixed_mapping.hpp>

#include "text/byte_escape.hpp"

#include <ostream>

namespace orvex {
namespace unit_test {

namespace {

// Length of the valid UTF-8 sequence at [p, end) that encodes a character
// XML 1.0 allows, or 0 when the bytes there are no such sequence.
std::size_t xml_char_length(unsigned char const* p, unsigned char const* end)
{
    unsigned char const c = *p;
    if(c < 0x80)
        return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;

    std::size_t len;
    unsigned long cp;
    // 0xC0 and 0xC1 could begin only overlong forms, so they fall through to the final else with
    // stray continuation bytes and leads above 0xF4.
    if(c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if(c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if(c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }

    // Tested before the loop, so a sequence cut off by the end of the value is refused without
    // reading past end.
    if(static_cast<std::size_t>(end - p) < len)
        return 0;
    for(std::size_t i = 1; i < len; ++i) {
        if((p[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts with cp 3 and becomes (3 << 6) | 0x29
        // = 0xE9.
        cp = (cp << 6) | (p[i] & 0x3F);
    }

    // Overlong forms, surrogates, U+FFFE, U+FFFF and values past U+10FFFF.
    static unsigned long const min_of_length[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by len, so entries 0 and 1 are never used. E0 80 80 decodes to 0, below 0x800, and
    // is refused.
    if(cp < min_of_length[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
        return 0;
    return len;
}

} // namespace

void print_escaped(std::ostream& where_to, const_string value)
{
    static fixed_mapping<char, char const*> const char_type('<', "lt", '>', "gt", '&', "amp", '\'', "apos", '"',
                                                            "quot", static_cast<char const*>(nullptr));

    unsigned char const* p = reinterpret_cast<unsigned char const*>(value.begin());
    unsigned char const* const end = reinterpret_cast<unsigned char const*>(value.end());
    while(p != end) {
        if(char const* ref = char_type[static_cast<char>(*p)]) {
            where_to << '&' << ref << ';';
            ++p;
            continue;
        }
        std::size_t const len = xml_char_length(p, end);
        if(len == 0) {
            // Only one byte is consumed, so decoding resumes at the very next one and valid text
            // after a bad byte is kept.
            write_byte_escape(where_to, *p);
            ++p;
        } else {
            where_to.write(reinterpret_cast<char const*>(p), static_cast<std::streamsize>(len));
            p += len;
        }
    }
}

void print_escaped(std::ostream& where_to, std::string const& value)
{
    print_escaped(where_to, const_string(value));
}

// An XML parser turns literal line breaks and tabs in attribute values into spaces, so they are
// written as character references. For "a\nb" the output is a, &#10; and b.
void print_escaped_attribute(std::ostream& where_to, const_string value)
{
    char const* from = value.begin();
    for(char const* p = value.begin(); p != value.end(); ++p) {
        char const* const reference = *p == '\n' ? "&#10;" : *p == '\r' ? "&#13;" : *p == '\t' ? "&#9;" : nullptr;
        if(!reference)
            continue;
        print_escaped(where_to, const_string(from, p));
        // Written directly: print_escaped would turn its & into &amp;.
        where_to << reference;
        from = p + 1;
    }
    // The stretch after the last reference, or the whole value when there was none.
    print_escaped(where_to, const_string(from, value.end()));
}

void print_escaped_attribute(std::ostream& where_to, std::string const& value)
{
    print_escaped_attribute(where_to, const_string(value));
}

} // namespace unit_test
} // namespace orvex
