// Repetition (--repeat): the count, the repetition in progress, and who
// hears where each one starts.
#include "repetition/repetition.hpp"

#include "parameters/repeat_parameter.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// Keeps one shared record of the listeners, the current repetition and the first failed one, and
// combines it with runtime_config::repeat(), where 0 means until a failure. start_repetition must
// come before another_repetition, which reads the number that it stored.
struct repetition_state {
    std::vector<repetition_listener*> listeners;
    unsigned current = 0;
    unsigned first_failed = 0;
};

repetition_state& s_state()
{
    static repetition_state the_state;
    return the_state;
}

} // namespace

void add_repetition_listener(repetition_listener& listener)
{
    std::vector<repetition_listener*>& listeners = s_state().listeners;
    if(std::find(listeners.begin(), listeners.end(), &listener) == listeners.end())
        listeners.push_back(&listener);
}

void remove_repetition_listener(repetition_listener& listener)
{
    std::vector<repetition_listener*>& listeners = s_state().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
}

bool repeating()
{
    return runtime_config::repeat() != 1;
}

bool repeats_until_failure()
{
    return runtime_config::repeat() == 0;
}

unsigned current_repetition()
{
    return s_state().current;
}

counter_t planned_case_runs(counter_t cases)
{
    unsigned const count = runtime_config::repeat();
    return count == 0 ? cases : cases * count;
}

std::string start_repetition(unsigned number)
{
    repetition_state& state = s_state();
    // A new run begins at 1 and must not inherit the failure of an earlier run.
    if(number == 1)
        state.first_failed = 0;
    // Set before the listeners are called, so current_repetition() already gives them the new
    // number.
    state.current = number;
    // By index: a listener may add another one.
    for(std::size_t i = 0; i < state.listeners.size(); ++i)
        state.listeners[i]->repetition_starts(number);

    unsigned const count = runtime_config::repeat();
    if(count == 0)
        return "Repetition " + std::to_string(number) + " starts (until a repetition fails)";
    return "Repetition " + std::to_string(number) + " of " + std::to_string(count) + " starts";
}

bool another_repetition(bool failed)
{
    repetition_state& state = s_state();
    if(failed && state.first_failed == 0)
        state.first_failed = state.current;
    unsigned const count = runtime_config::repeat();
    // With a fixed count a failure does not end the run: for 3, repetitions 1 and 2 are followed
    // by another whatever their result.
    return count == 0 ? !failed : state.current < count;
}

unsigned first_failed_repetition()
{
    return s_state().first_failed;
}

unsigned repetition_seed(unsigned seed, unsigned number)
{
    if(seed == 0 || number <= 1)
        return seed;
    // 0 and 1 are not seeds (no shuffle, a seed from the clock): past the
    // largest number the seeds wrap round to 2.
    std::uint64_t const span = std::uint64_t(UINT_MAX) - 1;
    // Counts from 2 in 64 bits, so the sum cannot overflow. Seed 5 gives 7 for repetition 3; with
    // a 32-bit unsigned, seed 4294967295 gives 2 for repetition 2.
    std::uint64_t const from_two = (std::uint64_t(seed) - 2 + number - 1) % span;
    return static_cast<unsigned>(2 + from_two);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
