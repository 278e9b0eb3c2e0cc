// \xHH escapes of single bytes, and texts written without control characters.
#include "text/byte_escape.hpp"

#include <ostream>
#include <sstream>

namespace orvex {
namespace unit_test {

// Writes control bytes as four-character escapes and passes other bytes through in whole runs. The
// high nibble picks the first digit, so 0x1B gives \x1B. The string form runs the stream form over
// a string stream.
void write_byte_escape(std::ostream& where_to, unsigned char c)
{
    static char const hex_digits[] = "0123456789ABCDEF";
    char const text[] = {'\\', 'x', hex_digits[c >> 4], hex_digits[c & 0x0F]};
    where_to.write(text, sizeof(text));
}

void print_without_controls(std::ostream& where_to, const_string text)
{
    // Start of the text not yet written; for a, newline, b it moves to b after \x0A.
    char const* run = text.begin();
    for(char const* p = text.begin(); p != text.end(); ++p) {
        if(!is_control_byte(static_cast<unsigned char>(*p)))
            continue;
        where_to.write(run, p - run);
        write_byte_escape(where_to, static_cast<unsigned char>(*p));
        run = p + 1;
    }
    where_to.write(run, text.end() - run);
}

std::string without_controls(const_string text)
{
    std::ostringstream out;
    print_without_controls(out, text);
    return out.str();
}

} // namespace unit_test
} // namespace orvex
