// The entry of ORVEX_CHECK_THAT: the value's source text, the matcher's
// description, the printed value and the matcher's explanation.
#include <orvex/test/matchers.hpp>
#include <orvex/test/predicate_result.hpp>

namespace orvex {
namespace test_tools {
namespace tt_detail {

void check_matched(bool passed, char const* value_descr, std::string const& description, std::string const& value,
                   std::string const& explanation, char const* file_name, std::size_t line_num, tool_level tl)
{
    std::string const descr = std::string(value_descr) + " " + description;
    predicate_result pr(passed);
    if(!explanation.empty())
        pr.message() << explanation;
    char const* const texts[] = {value.c_str()};
    check_with_texts(pr, descr.c_str(), file_name, line_num, tl, CHECK_PRED_WITH_VALUES, 0, texts);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
