// The steps the assertion routine and the gate share: the words of a tool
// level, counting, opening an entry and aborting after a failed REQUIRE.
#ifndef ORVEX_TEST_SRC_CHECK_STEPS_HPP
#define ORVEX_TEST_SRC_CHECK_STEPS_HPP

#include <orvex/test/detail/check_routine.hpp>
#include <orvex/test/detail/log_level.hpp>
#include <orvex/test/predicate_result.hpp>

#include <string>
#include <vector>

namespace orvex {
namespace test_tools {
namespace tt_detail {

struct check_words {
    unit_test::log_level level;
    char const* prefix;
    char const* suffix;
};

// Level and framing words of a tool level; false for a level outside the
// enumeration.
bool words_of(tool_level tl, check_words& words);

// A true predicate passes whatever the level; a failed WARN counts nothing.
// A failure that counts is first told with its place.
tool_level count_check(bool passed, tool_level tl, const_string file_name, std::size_t line_num);

void open_entry(const_string file_name, std::size_t line_num, unit_test::log_level level);

// The source texts of `count` operands that the preprocessor passed as one
// comma-separated text, each without its surrounding blanks.
std::vector<std::string> split_arguments(const_string all, std::size_t count);

// A failed REQUIRE aborts the test case once its entry is complete.
void finish_check(tool_level tl);

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
