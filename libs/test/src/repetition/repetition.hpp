// Repetition (--repeat): the selected test cases run again and again within
// one run. The framework walks the tree once per repetition, between one
// start and one end of the run, so that every output stays one document;
// the outputs that keep something per test case (the collector's records,
// the JUnit file, the progress bar) hear here where each repetition starts.
#ifndef ORVEX_TEST_SRC_REPETITION_HPP
#define ORVEX_TEST_SRC_REPETITION_HPP

#include <orvex/test/detail/global_typedef.hpp>

#include <string>

namespace orvex {
namespace unit_test {
namespace ut_detail {

class repetition_listener {
public:
    // Repetition `number` (from 1) is about to walk the tree; the ones
    // before it are over.
    virtual void repetition_starts(unsigned number) = 0;

protected:
    ~repetition_listener() = default;
};

// A listener hears every repetition that starts after it is added, in the
// order of addition; adding one twice adds it once.
void add_repetition_listener(repetition_listener& listener);
void remove_repetition_listener(repetition_listener& listener);

// Whether the run repeats: --repeat is a count other than 1, or until_failure.
bool repeating();

// Whether it repeats until a repetition fails (--repeat=until_failure).
bool repeats_until_failure();

// The repetition that runs, from 1; 0 before the first one.
unsigned current_repetition();

// The test case runs a run of `cases` selected cases makes: every
// repetition's, or one repetition's when it repeats until a failure.
counter_t planned_case_runs(counter_t cases);

// The framework, as a repetition starts: the listeners hear of it. Returns
// the line the log shows for it.
std::string start_repetition(unsigned number);

// The framework, as a repetition ends: whether another one follows. A
// failed repetition is remembered, and ends a run until a failure.
bool another_repetition(bool failed);

// The first repetition that failed; 0 when none did.
unsigned first_failed_repetition();

// The seed that repetition `number` is shuffled with when the run's is
// `seed`: the next numbers in turn, so that one repetition can be run alone
// again with --random; 0 when the run is not shuffled.
unsigned repetition_seed(unsigned seed, unsigned number);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
