// The framework: registry of test units, observers and the run.
#ifndef ORVEX_TEST_FRAMEWORK_HPP
#define ORVEX_TEST_FRAMEWORK_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/global_typedef.hpp>

#include <cstddef>

namespace orvex {

class execution_exception;

namespace unit_test {

class test_unit;
class test_case;
class test_suite;
class test_observer;

namespace framework {

ORVEX_TEST_API void init(int argc, char* argv[]);

ORVEX_TEST_API void register_test_unit(test_case* tc);
ORVEX_TEST_API void register_test_unit(test_suite* ts);

ORVEX_TEST_API void register_observer(test_observer& to);
ORVEX_TEST_API void reset_observers();

ORVEX_TEST_API test_suite const& master_test_suite();
ORVEX_TEST_API test_case const& current_test_case();

// The registered unit with that id, checked against the kinds in t.
ORVEX_TEST_API test_unit const& get(test_unit_id id, test_unit_type t);

template<typename UnitType>
UnitType const& get(test_unit_id id)
{
    return static_cast<UnitType const&>(get(id, static_cast<test_unit_type>(UnitType::type)));
}

ORVEX_TEST_API void run(test_unit_id id = INV_TEST_UNIT_ID, bool continue_test = true);
ORVEX_TEST_API void run(test_unit const* tu, bool continue_test = true);

ORVEX_TEST_API void assertion_result(bool passed);
// A check of the running test case failed there; its assertion_result(false)
// follows.
ORVEX_TEST_API void assertion_failed(const_string file, std::size_t line);
ORVEX_TEST_API void exception_caught(execution_exception const& ex);
ORVEX_TEST_API void test_unit_aborted();
// The running test case ends as skipped, for this reason.
ORVEX_TEST_API void test_case_skipped(const_string reason);
// The running test case entered or left a section (ORVEX_SECTION).
ORVEX_TEST_API void section_started(const_string name);
ORVEX_TEST_API void section_finished(const_string name, bool aborted);

} // namespace framework
} // namespace unit_test
} // namespace orvex

// Builds the tree and returns the master test suite, or null. The library
// defines it as the adapter that runs test_main as the only test case.
ORVEX_TEST_API orvex::unit_test::test_suite* init_unit_test_suite(int argc, char* argv[]);

#endif
