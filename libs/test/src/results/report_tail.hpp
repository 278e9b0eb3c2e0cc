// What the report of a whole run ends with besides the records: the driver
// hands the reporter a writer (the failed cases, the slowest ones), so that
// the records' module needs none of the observers that note them.
#ifndef ORVEX_TEST_SRC_RESULTS_REPORT_TAIL_HPP
#define ORVEX_TEST_SRC_RESULTS_REPORT_TAIL_HPP

#include <orvex/test/detail/unit_test_parameters.hpp>

#include <iosfwd>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Called before the end of the report of a whole run, with its stream, its
// format (a format of one's own reads as CLF) and its level; null: nothing.
using report_tail = void (*)(std::ostream& output, output_format format, report_level level);
void set_report_tail(report_tail tail);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
