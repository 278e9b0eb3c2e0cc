// empty_test_observer: a test_observer whose every notice does nothing, the
// base of an observer that overrides only the notices it needs.
#ifndef ORVEX_TEST_EMPTY_TEST_OBSERVER_HPP
#define ORVEX_TEST_EMPTY_TEST_OBSERVER_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/test_observer.hpp>

namespace orvex {
namespace unit_test {

// Register an observer with framework::register_observer; the framework
// keeps a pointer, so the observer must outlive the run. Observers hear each
// notice in the order they were registered. framework::init registers the
// results collector, then the log, then (with --show_progress) the progress
// bar, then the outputs for CI (the JUnit writer, with --junit_file), and
// only then builds the tree: an observer registered by a tree builder
// (register_tree_builder) comes after them and hears the whole run.
//
// The notices of one run, in order:
//
//   test_start(n)             once, before any unit; n is the number of test
//                             cases in the tree being run. The collector has
//                             cleared the records of earlier runs.
//   test_unit_start(suite)    a suite whose dependencies hold; its members
//                             follow, in stored or in seeded order.
//   test_unit_skipped(unit)   in place of the start of a unit whose
//                             dependencies do not hold: nothing else comes
//                             for it or for its members.
//   test_unit_start(case)     before the body. current_test_case() is not
//                             yet this case.
//   assertion_failed(case, file, line)  a CHECK or REQUIRE failed there;
//                             its assertion_result(false) follows.
//   assertion_result(passed)  for each check the body counts: a passed
//                             check of any level, a failed CHECK or
//                             REQUIRE (a failed WARN is not counted).
//                             current_test_case() is the running case.
//   exception_caught(ex)      the monitor caught an exception, a fault
//                             signal or a time-out in the body; ex is valid
//                             for the call only.
//   test_unit_aborted(case)   the body ended early: after exception_caught,
//                             or after a failed REQUIRE's assertion_result.
//   test_section_start(case, name), test_section_finish(case, name,
//   aborted)                  the body enters or leaves a section.
//   test_case_skipped(case, reason)  the body skipped itself (ORVEX_SKIP).
//   test_aborted()            after a fatal error, such as a memory access
//                             violation: the rest of the run is abandoned. Every suite that
//                             is open still gets its finish, then the run's.
//   test_unit_finish(case, t) after the body; t is its processor time in
//                             microseconds. The collector, finishing first,
//                             makes the case's end-of-case check, so the
//                             observers after it hear one more
//                             assertion_result(true) just before this
//                             notice when the case has at least the
//                             failures it expected. The case's record in
//                             results_collector is then complete, and
//                             current_test_case() is still this case.
//   test_unit_finish(suite, 0) after its members; its record holds their
//                             sums.
//   test_finish()             once, after the last unit; every record is
//                             final. The report comes after the run.
//
// framework::run called from inside a running test case continues the run:
// its units send their notices, without test_start and test_finish.
//
// A notice must not throw: an exception leaves the run at once, the
// remaining observers do not hear that notice, and the framework is left as
// if the run were still in progress. Any observer of one's own makes each
// passing check take the full way through the library instead of the inline
// path, which serves only the library's own observers.
class ORVEX_TEST_API empty_test_observer : public test_observer {
public:
    void test_start(counter_t) override {}
    void test_finish() override {}
    void test_aborted() override {}

    void test_unit_start(test_unit const&) override {}
    void test_unit_finish(test_unit const&, unsigned long) override {}
    void test_unit_skipped(test_unit const&) override {}
    void test_unit_aborted(test_unit const&) override {}

    void assertion_result(bool) override {}
    void exception_caught(execution_exception const&) override {}

protected:
    ~empty_test_observer() override {}
};

} // namespace unit_test
} // namespace orvex

#endif
