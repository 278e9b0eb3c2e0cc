// test_observer: the run notices the framework sends, in fixed slot order.
// When each notice comes, in what order, and what holds then: see
// empty_test_observer.hpp, the base that lets an observer override only the
// notices it needs.
#ifndef ORVEX_TEST_TEST_OBSERVER_HPP
#define ORVEX_TEST_TEST_OBSERVER_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring_fwd.hpp>

#include <cstddef>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {

class execution_exception;

namespace unit_test {

class test_unit;

class ORVEX_TEST_API test_observer {
public:
    virtual void test_start(counter_t test_cases_amount) = 0;
    virtual void test_finish() = 0;
    virtual void test_aborted() = 0;

    virtual void test_unit_start(test_unit const&) = 0;
    virtual void test_unit_finish(test_unit const&, unsigned long elapsed) = 0;
    virtual void test_unit_skipped(test_unit const&) = 0;
    virtual void test_unit_aborted(test_unit const&) = 0;

    virtual void assertion_result(bool passed) = 0;
    virtual void exception_caught(execution_exception const&) = 0;

    // The running test case ended itself as skipped (ORVEX_SKIP), for this
    // reason; its test_unit_finish follows.
    virtual void test_case_skipped(test_unit const&, const_string const& /*reason*/) {}
    // The running test case entered or left a section (ORVEX_SECTION); the
    // path of the open sections is section_depth() and section_name().
    virtual void test_section_start(test_unit const&, const_string const& /*name*/) {}
    // `aborted`: a failed REQUIRE or an exception ended the section.
    virtual void test_section_finish(test_unit const&, const_string const& /*name*/, bool /*aborted*/) {}
    // A CHECK or REQUIRE of the running test case failed at this file and
    // line; its assertion_result(false) follows. A unit's suite is
    // framework::get(unit.parent_id(), tut_suite).
    virtual void assertion_failed(test_unit const&, const_string const& /*file*/, std::size_t /*line*/) {}

protected:
    virtual ~test_observer() {}
};

} // namespace unit_test
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
