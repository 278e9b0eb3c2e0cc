// A check operand's printed text as a std::string.
#ifndef ORVEX_TEST_DETAIL_PRINT_TO_STRING_HPP
#define ORVEX_TEST_DETAIL_PRINT_TO_STRING_HPP

#include <orvex/test/detail/value_printers.hpp>

#include <ostream>
#include <string>

namespace orvex {
namespace test_tools {
namespace tt_detail {

template<typename T>
inline std::string print_to_string(T const& t)
{
    value_text text;
    print_to_text(text, t);
    return std::string(text.data(), text.size());
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
