// The results collector: one record of counters and flags per test unit.
#ifndef ORVEX_TEST_RESULTS_COLLECTOR_HPP
#define ORVEX_TEST_RESULTS_COLLECTOR_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/class_properties.hpp>
#include <orvex/test/utils/trivial_singleton.hpp>

#include <string>
#include <vector>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {

class results_collector_t;
class results_collect_helper;

class ORVEX_TEST_API test_results {
public:
    test_results();

    typedef readonly_property<counter_t, test_results, results_collector_t, results_collect_helper> counter_prop;
    typedef readonly_property<bool, test_results, results_collector_t, results_collect_helper> bool_prop;

    counter_prop p_assertions_passed;
    counter_prop p_assertions_failed;
    counter_prop p_expected_failures;
    counter_prop p_test_cases_passed;
    counter_prop p_test_cases_failed;
    counter_prop p_test_cases_skipped;
    bool_prop p_aborted;
    bool_prop p_skipped; // a fresh record reads as skipped until its unit starts

    bool passed() const;
    int result_code() const;

    void operator+=(test_results const& tr);
    void clear();
};

class ORVEX_TEST_API results_collector_t : public test_observer, public singleton<results_collector_t> {
public:
    void test_start(counter_t test_cases_amount) override;
    void test_finish() override;
    void test_aborted() override;

    void test_unit_start(test_unit const&) override;
    void test_unit_finish(test_unit const&, unsigned long elapsed) override;
    void test_unit_skipped(test_unit const&) override;
    void test_unit_aborted(test_unit const&) override;

    void assertion_result(bool passed) override;
    void exception_caught(execution_exception const&) override;
    // A case without failures that skips itself is counted as skipped.
    void test_case_skipped(test_unit const&, const_string const& reason) override;

    // Why the unit skipped itself at run time; empty when it did not.
    const_string skip_reason(test_unit_id id) const;

    // The sections a test case ran, in the order it first entered them: the
    // path of names joined by " / ", and the assertions made inside.
    struct section_results {
        std::string path;
        counter_t assertions_passed;
        counter_t assertions_failed;
        bool aborted;
    };
    void test_section_start(test_unit const&, const_string const& name) override;
    void test_section_finish(test_unit const&, const_string const& name, bool aborted) override;
    std::vector<section_results> const& sections(test_unit_id id) const;

    // The record of id; a unit without one gets a cleared record.
    test_results const& results(test_unit_id id) const;

private:
    friend class singleton<results_collector_t>;

    results_collector_t() {}
    ~results_collector_t() override {}
};

// Sums the records of a finished suite's direct members into the suite's
// record; a member suite contributes its own, already summed, record.
class ORVEX_TEST_API results_collect_helper : public test_tree_visitor {
public:
    results_collect_helper(test_results& tr, test_unit const& ts) : m_tr(tr), m_ts(ts) {}
    ~results_collect_helper() override {}

    void visit(test_case const& tc) override;
    bool test_suite_start(test_suite const& ts) override;

private:
    test_results& m_tr;
    test_unit const& m_ts;
};

namespace {
results_collector_t& results_collector = results_collector_t::instance();
}

} // namespace unit_test
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
