// The plain report format.
#include <orvex/test/output/plain_report_formatter.hpp>

#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/basic_cstring/io.hpp>
#include <orvex/test/utils/custom_manip.hpp>

#include "results/result_word.hpp"

#include <iomanip>
#include <ostream>

namespace orvex {
namespace unit_test {
namespace output {

namespace {

struct quote_t;
typedef custom_manip<quote_t> quote;

// os << quote() << name writes the name between double quotes.
std::ostream& operator<<(custom_printer<quote> const& p, std::string const& name)
{
    return *p << '"' << name << '"';
}

void print_indent(std::ostream& ostr, counter_t indent)
{
    ostr << std::setw(static_cast<int>(indent)) << "";
}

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

// " failure" or " failures" after a count.
char const* failures_word(counter_t n)
{
    return n == 1 ? " failure" : " failures";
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
    test_results const& tr = results_collector.results(tu.p_id);

    print_indent(ostr, m_indent);
    ostr << "Test " << (tu.p_type == tut_case ? "case " : "suite ") << quote() << tu.p_name.get() << ' '
         << result_word(tr);

    if(tr.p_skipped) {
        ostr << '\n';
        m_indent += 2;
        return;
    }

    counter_t const total_assertions = tr.p_assertions_passed.get() + tr.p_assertions_failed.get();
    counter_t const total_tc
        = tr.p_test_cases_passed.get() + tr.p_test_cases_failed.get() + tr.p_test_cases_skipped.get();

    if(total_assertions > 0 || total_tc > 0)
        ostr << " with:";

    ostr << '\n';
    m_indent += 2;

    print_stat_value(ostr, tr.p_assertions_passed, m_indent, total_assertions, "assertion", "passed");
    print_stat_value(ostr, tr.p_assertions_failed, m_indent, total_assertions, "assertion", "failed");
    print_stat_value(ostr, tr.p_expected_failures, m_indent, 0, "failure", "expected");
    print_stat_value(ostr, tr.p_test_cases_passed, m_indent, total_tc, "test case", "passed");
    print_stat_value(ostr, tr.p_test_cases_failed, m_indent, total_tc, "test case", "failed");
    print_stat_value(ostr, tr.p_test_cases_skipped, m_indent, total_tc, "test case", "skipped");

    ostr << '\n';
}

void plain_report_formatter::test_unit_report_finish(test_unit const&, std::ostream&)
{
    m_indent -= 2;
}

void plain_report_formatter::do_confirmation_report(test_unit const& tu, std::ostream& ostr)
{
    test_results const& tr = results_collector.results(tu.p_id);

    if(tr.passed()) {
        ostr << "*** No errors detected\n";
        return;
    }

    if(tr.p_skipped) {
        ostr << "*** Test " << tu.p_type_name << " skipped \n";
        return;
    }

    if(tr.p_assertions_failed.get() == 0) {
        ostr << "*** errors detected in test " << tu.p_type_name << " " << quote() << tu.p_name.get()
             << "; see standard output for details\n";
        return;
    }

    ostr << "*** " << tr.p_assertions_failed << failures_word(tr.p_assertions_failed) << " detected";

    if(tr.p_expected_failures.get() > 0)
        ostr << " (" << tr.p_expected_failures << failures_word(tr.p_expected_failures) << " expected)";

    ostr << " in test " << tu.p_type_name << " " << quote() << tu.p_name.get() << "\n";
}

} // namespace output
} // namespace unit_test
} // namespace orvex
