// What the framework tells the library's other modules and nobody else.
#ifndef ORVEX_TEST_SRC_FRAMEWORK_DETAIL_HPP
#define ORVEX_TEST_SRC_FRAMEWORK_DETAIL_HPP

#include <orvex/test/detail/global_typedef.hpp>

#include <string>

namespace orvex {
namespace unit_test {

class test_observer;
class test_case;
class test_suite;
class test_unit;

namespace ut_detail {

// Builds the test tree with init_unit_test_suite (the library's adapter or
// the program's own) and makes its result the master suite; throws
// std::logic_error when there is none. A builder that ends the process is
// reported as a premature exit.
test_suite& build_test_tree(int argc, char* argv[]);

// What the framework needs of the records when a run ends in a way of its
// own: the exit status of a child the body forked and that returned from it
// (from the case's record), and the report of the results so far when the
// watchdog ends a stuck run. The driver supplies both as it assembles the
// run; without them a forked child ends with 0 and a stuck run unreported.
struct run_results {
    int (*case_status)(test_unit_id case_id);
    void (*write_report)();
};
void set_run_results(run_results const& results);

// How an observer uses the notices, as far as the framework can save work
// for it: whether a passed assertion may take the inline path (which counts
// it in the running case's record) and whether a case's elapsed time must
// be measured. The library's own observers say theirs when they are set up;
// any other observer uses every notice.
enum class observer_use {
    every_notice,
    counts_passes,  // counts each passed assertion, and needs nothing else of it
    ignores_passes, // does nothing with a passed assertion nor with an elapsed time
};
void note_observer_use(test_observer const& to, observer_use use);

// Whether a unit with this id is registered.
bool is_registered(test_unit_id id);

// The id of the running test case, or INV_TEST_UNIT_ID.
test_unit_id running_test_case();
bool test_case_running();

// Whether the unit is being run: a suite whose members are being walked, or
// the test case whose body runs.
bool is_running(test_unit_id id);

// Whether the run was abandoned after a critical error: the units it skips
// from then on were not started for that reason.
bool run_abandoned();

// The seed the run's order was shuffled with (the clock's for --random=1),
// known from test_start on; 0 for a run in stored order.
unsigned shuffle_seed();

// Whether --abort_after stopped the run: the units it skips from then on
// were not started for that reason, which run_stop_reason() says
// ("the run stopped after 2 failed test cases").
bool run_stopped();
std::string run_stop_reason();

// What runs the test cases of a run in place of the framework: the worker
// pool of --jobs (jobs/). The walk, its order, the suites and the
// dependencies stay the framework's; the runner sends every notice of the
// case it is handed (through the replay functions below).
class case_runner {
public:
    // The walk of a run over the unit with this id begins (the shuffle is
    // seeded; the framework seeds it again afterwards).
    virtual void walk_starts(test_unit_id root) = 0;
    // The walk reached a test case whose dependencies hold.
    virtual void run_case(test_case const& tc) = 0;

protected:
    ~case_runner() = default;
};

// Null gives the test cases back to the framework.
void set_case_runner(case_runner* runner);

// Whether init opens the outputs for CI (sinks, JUnit file, Bazel's files);
// a worker process of the pool does not.
void set_outputs_for_ci(bool set_up);
bool outputs_for_ci();

// Runs test case after test case in this process, as the walk would, until
// next returns null or one ends in a critical error; dependencies are not
// checked (a worker process: the program's own process decided).
void run_cases_here(test_case const* (*next)(void*), void* context);

// A notice of a test case that ran elsewhere, told to this process's
// observers: a unit's start (a case becomes the current one), its finish
// (the case around it, if any, is current again), a skip, and the notices
// of a run the case started itself. Between a case's start and finish, the
// framework's own notices (assertion_result, exception_caught, ...) carry
// what it did.
enum class replayed { unit_start, unit_finish, unit_skipped, run_start, run_finish, run_aborted };
void replay_notice(replayed what, test_unit const* tu = nullptr, unsigned long value = 0);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
