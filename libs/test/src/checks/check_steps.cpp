// The steps the assertion routine and the gate share.
#include "checks/check_steps.hpp"

#include "debugger/break_on_failure.hpp"

#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_log.hpp>

namespace orvex {
namespace test_tools {
namespace tt_detail {

using unit_test::unit_test_log;
namespace log = unit_test::log;

bool words_of(tool_level tl, check_words& words)
{
    switch(tl) {
    case PASS:
        words = {unit_test::log_successful_tests, "check ", " passed"};
        return true;
    case WARN:
        words = {unit_test::log_warnings, "condition ", " is not satisfied"};
        return true;
    case CHECK:
        words = {unit_test::log_all_errors, "check ", " failed"};
        return true;
    case REQUIRE:
        words = {unit_test::log_fatal_errors, "critical test ", " failed"};
        return true;
    }
    // words is left untouched here, so a caller must not read it after false.
    return false;
}

tool_level count_check(bool passed, tool_level tl, const_string file_name, std::size_t line_num)
{
    // The caller must go on with the returned level: a REQUIRE that holds comes back as PASS,
    // which finish_check lets through.
    if(passed)
        tl = PASS;
    if(tl == PASS)
        unit_test::framework::assertion_result(true);
    else if(tl != WARN) {
        unit_test::framework::assertion_failed(file_name, line_num);
        unit_test::framework::assertion_result(false);
    }
    return tl;
}

void open_entry(const_string file_name, std::size_t line_num, unit_test::log_level level)
{
    // Leaves the entry open for the caller to add its text and close it with log::end().
    unit_test_log << log::begin() << log::file(file_name) << log::line(line_num) << level;
}

void finish_check(tool_level tl)
{
    // Breaks before the throw below, while the failed check is still on the call stack. WARN and
    // PASS do neither.
    if(tl == CHECK || tl == REQUIRE)
        unit_test::ut_detail::break_on_failure();
    if(tl == REQUIRE) {
        // The framework is told of the abort before the exception unwinds the test case. As
        // REQUIRE does not return, callers make this their last step.
        unit_test::framework::test_unit_aborted();
        throw execution_aborted();
    }
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
