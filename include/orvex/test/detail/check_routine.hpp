// The one assertion routine every check ends in: check kinds, tool levels
// and the two entry points that count a check and write its log entry.
#ifndef ORVEX_TEST_DETAIL_CHECK_ROUTINE_HPP
#define ORVEX_TEST_DETAIL_CHECK_ROUTINE_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/predicate_result_core.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring_fwd.hpp>

#include <cstddef>

namespace orvex {
namespace test_tools {
namespace tt_detail {

using unit_test::const_string;

enum check_type {
    CHECK_PRED,
    CHECK_MSG,
    CHECK_EQUAL,
    CHECK_CLOSE,
    CHECK_SMALL,
    CHECK_BITWISE_EQUAL,
    MSG_ONLY,
    SET_CHECKPOINT,
    CHECK_PRED_WITH_ARGS,
    CHECK_EQUAL_COLL,
    // The inequality and the orderings, with the texts of CHECK_EQUAL; kept
    // apart from the kinds above, so that a value just past them stays
    // outside the enumeration.
    CHECK_NE = 100,
    CHECK_LT,
    CHECK_LE,
    CHECK_GT,
    CHECK_GE,
    // The text of CHECK_PRED, then for a failure one text between brackets:
    // the values of ORVEX_CHECK of a comparison, the value of
    // ORVEX_CHECK_THAT.
    CHECK_PRED_WITH_VALUES = 110
};

enum tool_level { WARN, CHECK, REQUIRE, PASS };

// Counts the check, writes its log entry and aborts the test case after a
// failed REQUIRE. The variable arguments are char const* texts, as the check
// type requires.
ORVEX_TEST_API void check_impl(predicate_result const& pr, wrap_stringstream& check_descr,
                               unit_test::const_string file_name, std::size_t line_num, tool_level tl, check_type ct,
                               std::size_t num_of_args, ...);

// check_impl with the description as text and the variable texts in an
// array: what the front end calls when the description needs no stream.
void check_with_texts(predicate_result const& pr, unit_test::const_string descr, unit_test::const_string file_name,
                      std::size_t line_num, tool_level tl, check_type ct, std::size_t num_of_args,
                      char const* const* args);

// check_with_texts for callers that hold no const_string: a null description
// is an empty one.
ORVEX_TEST_API void check_with_texts(predicate_result const& pr, char const* descr, char const* file_name,
                                     std::size_t line_num, tool_level tl, check_type ct, std::size_t num_of_args,
                                     char const* const* args);

ORVEX_TEST_API predicate_result equal_impl(char const* left, char const* right);
ORVEX_TEST_API predicate_result equal_impl(wchar_t const* left, wchar_t const* right);

bool is_defined_impl(unit_test::const_string symbol_name, unit_test::const_string symbol_value);
ORVEX_TEST_API bool is_defined_impl(char const* symbol_name, char const* symbol_value);

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
