// The XML report: one TestResult element with an element per reported unit.
#ifndef ORVEX_TEST_OUTPUT_XML_REPORT_FORMATTER_HPP
#define ORVEX_TEST_OUTPUT_XML_REPORT_FORMATTER_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/results_reporter.hpp>

namespace orvex {
namespace unit_test {
namespace output {

class ORVEX_TEST_API xml_report_formatter : public results_reporter::format {
public:
    void results_report_start(std::ostream& ostr) override;
    void results_report_finish(std::ostream& ostr) override;

    void test_unit_report_start(test_unit const& tu, std::ostream& ostr) override;
    void test_unit_report_finish(test_unit const& tu, std::ostream& ostr) override;

    void do_confirmation_report(test_unit const& tu, std::ostream& ostr) override;
};

} // namespace output
} // namespace unit_test
} // namespace orvex

#endif
