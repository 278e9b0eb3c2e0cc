// What the framework, the log and the checks need of the sections: the run
// of a test case body in passes, and the section path a failure names.
#ifndef ORVEX_TEST_SRC_SECTION_TRACKER_HPP
#define ORVEX_TEST_SRC_SECTION_TRACKER_HPP

#include <orvex/test/detail/sections.hpp>

#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <string>

namespace orvex {
namespace unit_test {
class test_case;
} // namespace unit_test

namespace test_tools {
namespace tt_detail {

// What the tracker asks of the framework, which runs the bodies and hands
// these over as it is set up: the running test case (a section filter is
// asked about it), and where the section notices go.
struct section_notices {
    unit_test::test_case const& (*running_case)();
    void (*started)(const_string name);
    void (*finished)(const_string name, bool aborted);
};
void set_section_notices(section_notices const& notices);

// Forgets the sections of the previous test case.
void start_section_run();
// Before each pass of the body.
void start_section_pass();
// After a pass: whether a section the body reached is still to run.
bool sections_left();
// No further pass: the case skipped itself.
void stop_section_run();
// The sections the run's filter chooses, asked after the program's own
// filter: a section runs when both let it. Null chooses every section.
void set_selected_sections(unit_test::section_filter filter);

// " (section: a / b)" for a failure in the sections now open, or nothing.
std::string section_note();
// The same for the sections the exception being reported left.
std::string unwound_section_note();

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
