// A test case that skips itself: a message entry with its reason, the
// observers told, and the case (or the section it is in) ended the way a
// failed REQUIRE ends it.
#include <orvex/test/detail/run_time_skip.hpp>

#include "sections/section_tracker.hpp"

#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <orvex/test/utils/wrap_stringstream.hpp>

#include <string>

namespace orvex {
namespace test_tools {
namespace tt_detail {

void skip_test_case(message_builder& reason, char const* file_name, std::size_t line_num)
{
    namespace log = unit_test::log;
    std::string const text = reason.wrapped().str();
    unit_test::unit_test_log << log::begin() << log::file(file_name) << log::line(line_num) << unit_test::log_messages
                             << "Test case \""
                             << unit_test::const_string(unit_test::framework::current_test_case().p_name.get())
                             << "\" is skipped" << unit_test::const_string(text.empty() ? "" : ": ")
                             << unit_test::const_string(text) << log::end();
    unit_test::framework::test_case_skipped(text);
    // Outside the sections the case ends; inside one, that section ends as
    // a failed REQUIRE ends it, and its siblings still run.
    if(unit_test::section_depth() == 0)
        stop_section_run();
    throw execution_aborted();
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
