// --report_level=failures: the report names every failed test case with
// the place of its first failure, so that the end of a long log says what
// to look at (as GoogleTest's list of failed tests does).
#ifndef ORVEX_TEST_SRC_FAILURES_FAILURE_SUMMARY_HPP
#define ORVEX_TEST_SRC_FAILURES_FAILURE_SUMMARY_HPP

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/test_observer.hpp>

#include <iosfwd>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// The observer that notes each case's path and its first failure's place;
// the driver registers it, after the collector, for that report level.
test_observer& failure_recorder();

// The failed test cases in the order they ran, each "file(line): path" in
// the plain report (file:line: with --location_format=gnu) and a
// <FailedTestCase path file line/> element in the XML report.
void report_failures(std::ostream& output, output_format format);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
