// Whether the collector checks, at the end of each test case, that the case
// had the failures it expected (results_collector.cpp).
#ifndef ORVEX_TEST_SRC_CASE_END_CHECK_HPP
#define ORVEX_TEST_SRC_CASE_END_CHECK_HPP

namespace orvex {
namespace unit_test {
namespace ut_detail {

// On by default. A worker process of --jobs turns it off: the program's
// process, which hears the same notices, makes the check and writes it.
void set_case_end_check(bool check);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
