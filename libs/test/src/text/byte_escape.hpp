// Bytes a reader cannot take as they are, written as \xHH: the XML formats
// use it for bytes XML cannot carry, the human-readable log and report for
// control characters in names.
#ifndef ORVEX_TEST_SRC_BYTE_ESCAPE_HPP
#define ORVEX_TEST_SRC_BYTE_ESCAPE_HPP

#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <iosfwd>
#include <string>

namespace orvex {
namespace unit_test {

// Writes \x and the byte's two upper-case hexadecimal digits.
void write_byte_escape(std::ostream& where_to, unsigned char c);

// Whether the byte is a control character: below 0x20, or 0x7F.
inline bool is_control_byte(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// Writes the text with every control character escaped, so that a name can
// never start a line of its own; text without one is written unchanged.
void print_without_controls(std::ostream& where_to, const_string text);

// The same, as a string.
std::string without_controls(const_string text);

} // namespace unit_test
} // namespace orvex

#endif
