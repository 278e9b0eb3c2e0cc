// XML escaping shared by the XML log and the XML report.
#ifndef ORVEX_TEST_UTILS_XML_PRINTER_HPP
#define ORVEX_TEST_UTILS_XML_PRINTER_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/custom_manip.hpp>

#include <ostream>
#include <string>

namespace orvex {
namespace unit_test {

// Writes the text with the five markup characters as entities. Bytes that
// XML 1.0 cannot carry (control characters other than tab, newline and
// carriage return, and bytes that are not part of valid UTF-8) are written as
// the text \xNN, so the document stays well formed and the reader still sees
// which byte it was.
ORVEX_TEST_API void print_escaped(std::ostream& where_to, const_string value);
ORVEX_TEST_API void print_escaped(std::ostream& where_to, std::string const& value);

// The same for an attribute's value, with tab, newline and carriage return
// as character references: a reader normalises them to spaces otherwise.
ORVEX_TEST_API void print_escaped_attribute(std::ostream& where_to, const_string value);
ORVEX_TEST_API void print_escaped_attribute(std::ostream& where_to, std::string const& value);

// Any other value (numbers, the library's own C strings) is written as it is.
template<typename T>
inline void print_escaped_attribute(std::ostream& where_to, T const& value)
{
    where_to << value;
}

// Any other value (string literals, numbers) is written as it is: the
// library hands these only texts of its own.
template<typename T>
inline void print_escaped(std::ostream& where_to, T const& value)
{
    where_to << value;
}

struct attr_value_t;
struct pcdata_t;

typedef custom_manip<attr_value_t> attr_value;
typedef custom_manip<pcdata_t> pcdata;

// os << attr_value() << v writes ="v" with v escaped.
template<typename T>
inline std::ostream& operator<<(custom_printer<attr_value> const& p, T const& value)
{
    *p << "=\"";
    print_escaped_attribute(*p, value);
    *p << '"';
    return *p;
}

// os << pcdata() << text writes the text escaped.
inline std::ostream& operator<<(custom_printer<pcdata> const& p, const_string value)
{
    print_escaped(*p, value);
    return *p;
}

} // namespace unit_test
} // namespace orvex

#endif
