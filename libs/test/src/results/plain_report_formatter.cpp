// The plain report format.
#include <orvex/test/output/plain_report_formatter.hpp>

#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/basic_cstring/io.hpp>
#include <orvex/test/utils/custom_manip.hpp>

#include "results/result_word.hpp"
#include "terminal/colour.hpp"

#include <iomanip>
#include <ostream>

namespace orvex {
namespace unit_test {
namespace output {

namespace {

// Writes a test report as indented plain text, from the counts that results_collector holds for
// each unit. A report runs from results_report_start to results_report_finish; between them comes
// either one confirmation line or nested pairs of unit start and finish calls. The pairs share
// m_indent: a start prints at the current depth and adds 2, and its finish takes 2 off, so an
// unpaired call shifts the rest of the report.
struct quote_t;
// The tag type needs no definition; it only makes quote a distinct type, so that the operator
// below is chosen for it.
typedef custom_manip<quote_t> quote;

// os << quote() << name writes the name between double quotes.
std::ostream& operator<<(custom_printer<quote> const& p, std::string const& name)
{
    return *p << '"' << name << '"';
}

// Pads an empty string to the wanted width, which gives that many fill characters; an indent of 0
// writes nothing.
void print_indent(std::ostream& ostr, counter_t indent)
{
    ostr << std::setw(static_cast<int>(indent)) << "";
}

// Writes one count on a line of its own, or nothing for a zero count. A total of 0 leaves out the
// "out of" part: 2 with total 0 gives "2 failures expected", 1 with total 4 gives "1 assertion out
// of 4 failed".
void print_stat_value(std::ostream& ostr, counter_t v, counter_t indent, counter_t total, const_string name,
                      const_string res)
{
    if(v == 0)
        return;

    print_indent(ostr, indent);
    ostr << v << ' ' << name << (v != 1 ? "s" : "");
    if(total > 0)
        ostr << " out of " << total;
    ostr << ' ' << res << '\n';
}

// Starts the colour of a result line, when the report has colour: green
// for a pass, red for a failure, none for a skip. True when one started.
bool start_result_colour(std::ostream& ostr, test_results const& tr)
{
    if(!terminal::report_colour() || (tr.p_skipped && !tr.passed()))
        return false;
    terminal::start(ostr, tr.passed() ? terminal::colour::green : terminal::colour::red);
    return true;
}

// Takes the value start_result_colour returned, so no reset code is written where no colour was
// started.
void end_result_colour(std::ostream& ostr, bool started)
{
    if(started)
        terminal::reset(ostr);
}

// " failure" or " failures" after a count.
char const* failures_word(counter_t n)
{
    return n == 1 ? " failure" : " failures";
}

// The confirmation line without its end.
void write_confirmation(test_unit const& tu, test_results const& tr, std::ostream& ostr)
{
    if(tr.passed()) {
        ostr << "*** No errors detected";
        return;
    }

    if(tr.p_skipped) {
        ostr << "*** Test " << tu.p_type_name << " skipped ";
        return;
    }

    // A unit can fail without a failed assertion, when it was aborted or when a test case below it
    // failed; a count of 0 would tell the reader nothing.
    if(tr.p_assertions_failed.get() == 0) {
        ostr << "*** errors detected in test " << tu.p_type_name << " " << quote() << tu.p_name.get()
             << "; see standard output for details";
        return;
    }

    // With 3 failures of which 1 was expected, this and the next step give "*** 3 failures
    // detected (1 failure expected)".
    ostr << "*** " << tr.p_assertions_failed << failures_word(tr.p_assertions_failed) << " detected";

    if(tr.p_expected_failures.get() > 0)
        ostr << " (" << tr.p_expected_failures << failures_word(tr.p_expected_failures) << " expected)";

    ostr << " in test " << tu.p_type_name << " " << quote() << tu.p_name.get();
}

} // namespace

void plain_report_formatter::results_report_start(std::ostream& ostr)
{
    m_indent = 0;
    ostr << '\n';
}

void plain_report_formatter::results_report_finish(std::ostream& ostr)
{
    ostr.flush();
}

void plain_report_formatter::test_unit_report_start(test_unit const& tu, std::ostream& ostr)
{
    // A unit that never started gets a cleared record here, and a cleared record counts as
    // skipped.
    test_results const& tr = results_collector.results(tu.p_id);

    print_indent(ostr, m_indent);
    bool const coloured = start_result_colour(ostr, tr);
    ostr << "Test " << (tu.p_type == tut_case ? "case " : "suite ") << quote() << tu.p_name.get() << ' '
         << result_word(tr);

    // A skipped unit has no counts or sections listed, but the indent must still grow, because
    // test_unit_report_finish is called for it too.
    if(tr.p_skipped) {
        end_result_colour(ostr, coloured);
        const_string const reason = results_collector.skip_reason(tu.p_id);
        if(!reason.is_empty())
            ostr << ": " << reason;
        ostr << '\n';
        m_indent += 2;
        return;
    }

    // The totals decide whether " with:" appears and serve as the "out of" figures. Expected
    // failures are left out, since they are an allowance and not a result.
    counter_t const total_assertions = tr.p_assertions_passed.get() + tr.p_assertions_failed.get();
    counter_t const total_tc
        = tr.p_test_cases_passed.get() + tr.p_test_cases_failed.get() + tr.p_test_cases_skipped.get();

    if(total_assertions > 0 || total_tc > 0)
        ostr << " with:";

    // The colour ends before the line does, so the counts below stay uncoloured.
    end_result_colour(ostr, coloured);
    ostr << '\n';
    m_indent += 2;

    print_stat_value(ostr, tr.p_assertions_passed, m_indent, total_assertions, "assertion", "passed");
    print_stat_value(ostr, tr.p_assertions_failed, m_indent, total_assertions, "assertion", "failed");
    print_stat_value(ostr, tr.p_expected_failures, m_indent, 0, "failure", "expected");
    print_stat_value(ostr, tr.p_test_cases_passed, m_indent, total_tc, "test case", "passed");
    print_stat_value(ostr, tr.p_test_cases_failed, m_indent, total_tc, "test case", "failed");
    print_stat_value(ostr, tr.p_test_cases_skipped, m_indent, total_tc, "test case", "skipped");

    ostr << '\n';

    // The sections of a test case, each as a unit of its own below it.
    for(results_collector_t::section_results const& section : results_collector.sections(tu.p_id)) {
        // An outer section's counts include those made in the sections nested in it, so the
        // figures of several sections can add up to more than the case's own.
        counter_t const total = section.assertions_passed + section.assertions_failed;
        print_indent(ostr, m_indent);
        ostr << "Section " << quote() << section.path << ' '
             << (section.aborted ? "aborted" : section.assertions_failed > 0 ? "failed" : "passed")
             << (total > 0 ? " with:" : "") << '\n';
        // Sections indent their counts by a local 2 and leave m_indent alone, as no finish call
        // follows them.
        print_stat_value(ostr, section.assertions_passed, m_indent + 2, total, "assertion", "passed");
        print_stat_value(ostr, section.assertions_failed, m_indent + 2, total, "assertion", "failed");
        ostr << '\n';
    }
}

void plain_report_formatter::test_unit_report_finish(test_unit const&, std::ostream&)
{
    m_indent -= 2;
}

// Writes a single line for the unit, at no indent and without visiting its members.
void plain_report_formatter::do_confirmation_report(test_unit const& tu, std::ostream& ostr)
{
    test_results const& tr = results_collector.results(tu.p_id);

    bool const coloured = start_result_colour(ostr, tr);
    write_confirmation(tu, tr, ostr);
    end_result_colour(ostr, coloured);
    ostr << '\n';
}


} // namespace output
} // namespace unit_test
} // namespace orvex
