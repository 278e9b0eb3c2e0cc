// ORVEX_CAPTURE(a, b, ...): a scoped context that names values and shows
// them, "a := 1, b := 2", with every failure and exception inside the
// enclosing scope, as ORVEX_TEST_CONTEXT shows its message. The values are
// printed as a check prints its operands, when a failure shows them.
#ifndef ORVEX_TEST_DETAIL_CAPTURES_HPP
#define ORVEX_TEST_DETAIL_CAPTURES_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/message_builder.hpp>
#include <orvex/test/detail/test_context.hpp>
#include <orvex/test/detail/unique_name.hpp>
#include <orvex/test/detail/value_printers.hpp>

#include <cstddef>

namespace orvex {
namespace test_tools {
namespace tt_detail {

// Writes "name := value" for each value, separated by ", "; `names` is the
// source text of all of them, split at the commas where the preprocessor
// split it.
ORVEX_TEST_API void write_captured(message_builder& out, char const* names, std::size_t count, value_text const* values);

template<typename... Values>
void write_captures(message_builder& out, char const* names, Values const&... values)
{
    value_text texts[sizeof...(Values)];
    std::size_t i = 0;
    (print_to_text(texts[i++], values), ...);
    write_captured(out, names, sizeof...(Values), texts);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#define ORVEX_TT_CAPTURE(id, names, ...)                                                                              \
    auto const ORVEX_TT_CAT(id, _writer) = [&](::orvex::test_tools::tt_detail::message_builder& orvex_tt_out) {       \
        ::orvex::test_tools::tt_detail::write_captures(orvex_tt_out, names, __VA_ARGS__);                             \
    };                                                                                                                \
    ::orvex::test_tools::tt_detail::context_frame const ORVEX_TT_CAT(id, _frame)(ORVEX_TT_CAT(id, _writer))
#define ORVEX_CAPTURE(...) ORVEX_TT_CAPTURE(ORVEX_TT_UNIQUE(orvex_tt_capture_), #__VA_ARGS__, __VA_ARGS__)

#endif
