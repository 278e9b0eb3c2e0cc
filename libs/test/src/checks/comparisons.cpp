// Comparisons the checks make: C strings by content, the bits that differ,
// whether a symbol is defined.
#include <orvex/test/detail/check_front_end.hpp>

#include <cstring>
#include <cwchar>

namespace orvex {
namespace test_tools {
namespace tt_detail {

predicate_result equal_impl(char const* left, char const* right)
{
    return (left && right) ? std::strcmp(left, right) == 0 : (left == right);
}

predicate_result equal_impl(wchar_t const* left, wchar_t const* right)
{
    return (left && right) ? std::wcscmp(left, right) == 0 : (left == right);
}

bool is_defined_impl(const_string symbol_name, const_string symbol_value)
{
    symbol_value.trim_left(2);
    return symbol_name != symbol_value;
}

void describe_bit_mismatch(predicate_result& pr, unsigned long long diff)
{
    wrap_stringstream& msg = pr.message();
    msg << "differing bits:";
    char const* separator = " ";
    for(unsigned bit = 0; diff != 0; ++bit, diff >>= 1) {
        if(diff & 1) {
            msg << separator << bit;
            separator = ", ";
        }
    }
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
