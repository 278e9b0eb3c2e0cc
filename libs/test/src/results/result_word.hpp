// The word a report gives a unit's result.
#ifndef ORVEX_TEST_SRC_RESULT_WORD_HPP
#define ORVEX_TEST_SRC_RESULT_WORD_HPP

#include <orvex/test/results_collector.hpp>

namespace orvex {
namespace unit_test {

inline char const* result_word(test_results const& tr)
{
    return tr.passed() ? "passed" : tr.p_skipped ? "skipped" : tr.p_aborted ? "aborted" : "failed";
}

} // namespace unit_test
} // namespace orvex

#endif
