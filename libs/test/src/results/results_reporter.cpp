// The results reporter: chooses the units of a report and drives the format.
#include <orvex/test/results_reporter.hpp>

#include <orvex/io/ios_state.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/output/plain_report_formatter.hpp>
#include <orvex/test/output/xml_report_formatter.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "results/report_tail.hpp"
#include "streams/own_streams.hpp"

#include <iostream>
#include <memory>

namespace orvex {
namespace unit_test {
namespace results_reporter {

namespace {

// Holds the reporter's settings and is itself the visitor: make_report hands it to the tree walk,
// and the callbacks pass each unit to the current formatter.
struct results_reporter_impl : test_tree_visitor {
    // Until a setter is called, a report is a plain confirmation on the standard error stream.
    results_reporter_impl()
        : m_output(&ut_detail::own_stderr()), m_stream_state_saver(new io::ios_base_all_saver(std::cerr)),
          m_report_level(CONFIRMATION_REPORT), m_formatter(new output::plain_report_formatter)
    {
        m_health.chosen(*m_output);
    }

    void visit(test_case const& tc) override
    {
        m_formatter->test_unit_report_start(tc, *m_output);
        m_formatter->test_unit_report_finish(tc, *m_output);
    }

    bool test_suite_start(test_suite const& ts) override
    {
        m_formatter->test_unit_report_start(ts, *m_output);

        // Only a detailed report goes into a suite, and not into one that was skipped. A short
        // report on the master suite therefore has that suite's entry alone.
        if(m_report_level == DETAILED_REPORT && !results_collector.results(ts.p_id).p_skipped)
            return true;

        // Returning false keeps the walk out of the members, so the entry opened above is closed
        // here.
        m_formatter->test_unit_report_finish(ts, *m_output);
        return false;
    }

    void test_suite_finish(test_suite const& ts) override { m_formatter->test_unit_report_finish(ts, *m_output); }

    std::ostream* m_output;
    ut_detail::output_health m_health;
    std::unique_ptr<io::ios_base_all_saver> m_stream_state_saver;
    report_level m_report_level;
    // Owned: choosing another formatter deletes this one.
    std::unique_ptr<format> m_formatter;
    output_format m_format = CLF; // the format chosen by name; a format of one's own reads as CLF
};

ut_detail::report_tail s_report_tail = nullptr;

results_reporter_impl& s_rr_impl()
{
    // Built on first use, so a setter may be the first call made to the reporter.
    static results_reporter_impl the_inst;
    return the_inst;
}

} // namespace

void set_level(report_level l)
{
    // The invalid level leaves the current one in place.
    if(l != INV_REPORT_LEVEL)
        s_rr_impl().m_report_level = l;
}

void set_stream(std::ostream& ostr)
{
    results_reporter_impl& impl = s_rr_impl();
    impl.m_output = &ut_detail::own_stream_for(ostr);
    impl.m_health.chosen(*impl.m_output);
    impl.m_stream_state_saver.reset(new io::ios_base_all_saver(ostr));
}

void set_format(output_format rf)
{
    s_rr_impl().m_format = rf;
    switch(rf) {
    case CLF:
        set_format(new output::plain_report_formatter);
        break;
    case XML:
        set_format(new output::xml_report_formatter);
        break;
    default:
        break;
    }
}

// Takes ownership of f, which must come from new; null keeps the current formatter.
void set_format(format* f)
{
    if(f)
        s_rr_impl().m_formatter.reset(f);
}

void make_report(report_level l, test_unit_id id)
{
    results_reporter_impl& impl = s_rr_impl();

    if(l == INV_REPORT_LEVEL)
        l = impl.m_report_level;

    // Leaves before anything is written, so the tail is not called either.
    if(l == NO_REPORT)
        return;

    // The report of the whole run ends with the slowest test cases.
    bool const whole_run = id == INV_TEST_UNIT_ID;
    // The id is replaced here, which is why whole_run is taken first: the tail below still depends
    // on it.
    if(whole_run)
        id = framework::master_test_suite().p_id;

    impl.m_stream_state_saver->restore();

    report_level const bkup = impl.m_report_level;
    // test_suite_start reads the level from the member, so a level given for one call must stand
    // there during the walk. With CONFIRMATION_REPORT set, a call with DETAILED_REPORT walks into
    // the suites, and the old level is put back at the end.
    impl.m_report_level = l;

    impl.m_formatter->results_report_start(*impl.m_output);

    switch(l) {
    case CONFIRMATION_REPORT:
        impl.m_formatter->do_confirmation_report(framework::get<test_unit>(id), *impl.m_output);
        break;
    // Writes the same confirmation as above; the tail can tell the two apart by the level it gets.
    case FAILURES_REPORT:
        impl.m_formatter->do_confirmation_report(framework::get<test_unit>(id), *impl.m_output);
        break;
    case SHORT_REPORT:
    case DETAILED_REPORT:
        traverse_test_tree(id, impl);
        break;
    default:
        break;
    }
    // Runs before the formatter finishes, so what the tail writes falls inside the report. A
    // report on a single unit has no tail.
    if(whole_run && s_report_tail)
        s_report_tail(*impl.m_output, impl.m_format, l);

    impl.m_formatter->results_report_finish(*impl.m_output);
    impl.m_report_level = bkup;
}

} // namespace results_reporter

namespace ut_detail {

// Replaces the earlier writer; null turns the tail off.
void set_report_tail(report_tail tail)
{
    results_reporter::s_report_tail = tail;
}

bool report_output_failed()
{
    return results_reporter::s_rr_impl().m_health.failed();
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
