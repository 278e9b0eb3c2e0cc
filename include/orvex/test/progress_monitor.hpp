// The progress monitor: a progress bar that follows the test cases run.
#ifndef ORVEX_TEST_PROGRESS_MONITOR_HPP
#define ORVEX_TEST_PROGRESS_MONITOR_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/progress.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/utils/trivial_singleton.hpp>

#include <iosfwd>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {

class ORVEX_TEST_API progress_monitor_t : public test_observer, public singleton<progress_monitor_t> {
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

    // The bar already drawn keeps its stream; the next run uses this one.
    void set_stream(std::ostream& ostr);

private:
    friend class singleton<progress_monitor_t>;
    progress_monitor_t() {}
    ~progress_monitor_t() override {}
};

namespace {
progress_monitor_t& progress_monitor = progress_monitor_t::instance();
}

} // namespace unit_test
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
