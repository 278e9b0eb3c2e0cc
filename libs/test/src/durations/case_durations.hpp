// --durations=N: the wall time of each test case, and the N slowest of them
// at the end of the report, for finding the cases that make a run slow (the
// log's testing time is processor time, which a case that waits does not
// spend).
#ifndef ORVEX_TEST_SRC_DURATIONS_CASE_DURATIONS_HPP
#define ORVEX_TEST_SRC_DURATIONS_CASE_DURATIONS_HPP

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/test_observer.hpp>

#include <iosfwd>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// The observer that times each test case; the driver registers it when
// --durations asks for the list.
test_observer& case_timer();

// With --durations, writes the slowest cases in the report's format: the
// plain report a list after its lines, the XML report a <Durations>
// element before its end.
void report_durations(std::ostream& output, output_format format);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
