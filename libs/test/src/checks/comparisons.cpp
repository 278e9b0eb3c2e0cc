// Comparisons the checks make: C strings by content, the bits that differ,
// whether a symbol is defined.
#include "checks/check_steps.hpp"

#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/detail/check_ordering.hpp>
#include <orvex/test/predicate_result.hpp>

#include <cstring>
#include <cwchar>
#include <string_view>

namespace orvex {
namespace test_tools {
namespace tt_detail {

// Two null pointers are equal and a null differs from any string, even an empty one; strcmp must
// not be given a null.
predicate_result equal_impl(char const* left, char const* right)
{
    return (left && right) ? std::strcmp(left, right) == 0 : (left == right);
}

predicate_result equal_impl(wchar_t const* left, wchar_t const* right)
{
    return (left && right) ? std::wcscmp(left, right) == 0 : (left == right);
}

// Orders null before every string: null against "a" gives -1, two nulls give 0. Otherwise only the
// sign of the result has meaning.
int compare_c_strings(char const* left, char const* right)
{
    if(!left || !right)
        return left == right ? 0 : left ? 1 : -1;
    return std::strcmp(left, right);
}

int compare_c_strings(wchar_t const* left, wchar_t const* right)
{
    if(!left || !right)
        return left == right ? 0 : left ? 1 : -1;
    return std::wcscmp(left, right);
}

// Drops the first two characters of the value text and compares the rest with the name. For FOO,
// "= FOO" leaves the name itself and gives false, while "= 1" leaves "1" and gives true. A macro
// that expands to its own name therefore counts as undefined.
bool is_defined_impl(const_string symbol_name, const_string symbol_value)
{
    symbol_value.trim_left(2);
    return symbol_name != symbol_value;
}

bool is_defined_impl(char const* symbol_name, char const* symbol_value)
{
    return is_defined_impl(const_string(symbol_name), const_string(symbol_value));
}

void check_compared_texts(bool passed, char const* operands, value_text const& left_val, value_text const& right_val,
                          char const* file_name, std::size_t line_num, tool_level tl, check_type ct)
{
    std::vector<std::string> const descrs = split_arguments(operands, 2);
    // Interleaves operand and value in the order check_with_texts reads them. The pointers borrow
    // from descrs and the value texts, which outlive the call.
    char const* const texts[] = {descrs[0].c_str(), left_val.c_str(), descrs[1].c_str(), right_val.c_str()};
    check_with_texts(passed, const_string(), file_name, line_num, tl, ct, 0, texts);
}

void describe_bit_mismatch(predicate_result& pr, unsigned long long diff)
{
    wrap_stringstream& msg = pr.message();
    msg << "differing bits:";
    char const* separator = " ";
    // Bits are numbered from the lowest: a diff of 10, binary 1010, gives "differing bits: 1, 3".
    // The unsigned shift brings in zeros, so the loop ends after the highest set bit.
    for(unsigned bit = 0; diff != 0; ++bit, diff >>= 1) {
        if(diff & 1) {
            msg << separator << bit;
            separator = ", ";
        }
    }
}

namespace {

// A pr that is already false is taken to hold an earlier description. The first one must therefore
// be written while pr is still true, or the message would open with "; ".
void begin_description(wrap_stringstream& msg, predicate_result const& pr)
{
    if(!pr)
        msg << "; ";
}

} // namespace

void describe_element_mismatch(predicate_result& pr, std::size_t pos, value_text const& left, value_text const& right)
{
    wrap_stringstream& msg = pr.message();
    begin_description(msg, pr);
    // Printing by length keeps null characters inside a value from cutting it short.
    msg << "mismatch at position " << pos << " [" << std::string_view(left.data(), left.size())
        << " != " << std::string_view(right.data(), right.size()) << "]";
}

void describe_size_mismatch(predicate_result& pr, std::size_t left_size, std::size_t right_size)
{
    wrap_stringstream& msg = pr.message();
    begin_description(msg, pr);
    msg << "collections size mismatch [" << left_size << " != " << right_size << "]";
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
