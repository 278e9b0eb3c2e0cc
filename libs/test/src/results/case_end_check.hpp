// Whether the collector is making its check at the end of a test case (that
// the case had the failures it expected) (results_collector.cpp).
#ifndef ORVEX_TEST_SRC_CASE_END_CHECK_HPP
#define ORVEX_TEST_SRC_CASE_END_CHECK_HPP

namespace orvex {
namespace unit_test {
namespace ut_detail {

// A worker process of --jobs records nothing of that check: the program's
// process, which hears the same notices, makes it again and writes it.
bool checking_case_end();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
