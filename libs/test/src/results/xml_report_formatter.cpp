// The XML report format.
#include <orvex/test/output/xml_report_formatter.hpp>

#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/xml_printer.hpp>

#include "results/result_word.hpp"
#include "xml/xml_names.hpp"

#include <ostream>

namespace orvex {
namespace unit_test {
namespace output {

// Writes test results as nested XML, with each unit's outcome and counts as attributes of its
// start tag. A unit's start leaves its element open, so the reports of the units below it can go
// inside before the matching finish closes it. The report's own start and finish wrap all of this
// in one root element. Nothing is kept between calls: the figures come from results_collector each
// time, and correct nesting rests on the caller's order of calls.
void xml_report_formatter::results_report_start(std::ostream& ostr)
{
    ostr << "<TestResult>";
}

void xml_report_formatter::results_report_finish(std::ostream& ostr)
{
    ostr << "</TestResult>";
}

void xml_report_formatter::test_unit_report_start(test_unit const& tu, std::ostream& ostr)
{
    test_results const& tr = results_collector.results(tu.p_id);

    const_string const descr = result_word(tr);

    ostr << '<' << tu_type_name(tu) << " name" << attr_value() << tu.p_name.get() << " result" << attr_value()
         << descr << " assertions_passed" << attr_value() << tr.p_assertions_passed << " assertions_failed"
         << attr_value() << tr.p_assertions_failed << " expected_failures" << attr_value() << tr.p_expected_failures;

    // Only a suite gets the case counts; other units go without these attributes.
    if(tu.p_type == tut_suite) {
        ostr << " test_cases_passed" << attr_value() << tr.p_test_cases_passed << " test_cases_failed"
             << attr_value() << tr.p_test_cases_failed << " test_cases_skipped" << attr_value()
             << tr.p_test_cases_skipped;
    }

    // An empty reason leaves the attribute out altogether.
    const_string const reason = results_collector.skip_reason(tu.p_id);
    if(!reason.is_empty())
        ostr << " reason" << attr_value() << reason;

    // Ends the start tag, so no attribute can be written after this point; the sections follow as
    // child elements.
    ostr << '>';

    for(results_collector_t::section_results const& section : results_collector.sections(tu.p_id)) {
        // Aborted wins over the counts: an aborted section with 0 failures is still "aborted",
        // while one that ran through with 2 is "failed".
        ostr << "<Section name" << attr_value() << section.path << " result" << attr_value()
             << (section.aborted ? "aborted" : section.assertions_failed > 0 ? "failed" : "passed")
             << " assertions_passed" << attr_value() << section.assertions_passed << " assertions_failed"
             << attr_value() << section.assertions_failed << "></Section>";
    }
}

void xml_report_formatter::test_unit_report_finish(test_unit const& tu, std::ostream& ostr)
{
    ostr << "</" << tu_type_name(tu) << '>';
}

void xml_report_formatter::do_confirmation_report(test_unit const& tu, std::ostream& ostr)
{
    test_unit_report_start(tu, ostr);
    test_unit_report_finish(tu, ostr);
}

} // namespace output
} // namespace unit_test
} // namespace orvex
