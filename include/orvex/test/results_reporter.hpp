// The results reporter: the end-of-run report at a chosen level and format.
#ifndef ORVEX_TEST_RESULTS_REPORTER_HPP
#define ORVEX_TEST_RESULTS_REPORTER_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>

#include <iosfwd>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {

class test_unit;

namespace results_reporter {

// A report format: the reporter decides which units are reported and in
// which order, the format writes every character.
class ORVEX_TEST_API format {
public:
    virtual ~format() {}

    virtual void results_report_start(std::ostream& ostr) = 0;
    virtual void results_report_finish(std::ostream& ostr) = 0;

    virtual void test_unit_report_start(test_unit const& tu, std::ostream& ostr) = 0;
    virtual void test_unit_report_finish(test_unit const& tu, std::ostream& ostr) = 0;

    virtual void do_confirmation_report(test_unit const& tu, std::ostream& ostr) = 0;
};

ORVEX_TEST_API void set_level(report_level l);
ORVEX_TEST_API void set_stream(std::ostream& ostr);
ORVEX_TEST_API void set_format(output_format rf);
ORVEX_TEST_API void set_format(format* f); // takes ownership; null is ignored

ORVEX_TEST_API void make_report(report_level l = INV_REPORT_LEVEL, test_unit_id id = INV_TEST_UNIT_ID);

} // namespace results_reporter
} // namespace unit_test
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
