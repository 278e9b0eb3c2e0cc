// What the framework, the log and the checks need of the sections: the run
// of a test case body in passes, and the section path a failure names.
#ifndef ORVEX_TEST_SRC_SECTION_TRACKER_HPP
#define ORVEX_TEST_SRC_SECTION_TRACKER_HPP

#include <orvex/test/detail/sections.hpp>

#include <string>

namespace orvex {
namespace test_tools {
namespace tt_detail {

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
