// The gate: what a check does when the log will not show its entry, and the
// decision whether it will.
#include "checks/check_steps.hpp"
#include "threads/thread_checks.hpp"

#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/unit_test_log.hpp>

namespace orvex {
namespace test_tools {
namespace tt_detail {

using unit_test::unit_test_log;
namespace log = unit_test::log;

bool entry_shown(bool passed, tool_level tl)
{
    check_words words;
    // A level outside the enumeration goes the full way, so check_impl decides.
    if(!words_of(passed ? PASS : tl, words))
        return true;
    return unit_test_log.is_shown(words.level);
}

void check_without_entry(bool passed, char const* file_name, std::size_t line_num, tool_level tl)
{
    // The same notices and log calls as check_impl, for an entry the log
    // discards: nothing but the texts is left out.
    tl = count_check(passed, tl, file_name, line_num);
    check_words words;
    if(!words_of(tl, words))
        return;
    open_entry(file_name, line_num, words.level);
    unit_test_log << log::end();
    finish_check(tl);
}

void check_text(predicate_result const& pr, char const* descr, char const* file_name, std::size_t line_num,
                tool_level tl, check_type ct)
{
    if(settled_without_entry(!!pr, file_name, line_num, tl))
        return;
    check_with_texts(pr, descr, file_name, line_num, tl, ct, 0, nullptr);
}

bool settled_out_of_line(bool passed, char const* file_name, std::size_t line_num, tool_level tl)
{
    unit_test::ut_detail::check_scope const scope(file_name, line_num);
    if(scope.late())
        return true;
    if(entry_shown(passed, tl))
        return false;
    check_without_entry(passed, file_name, line_num, tl);
    return true;
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
