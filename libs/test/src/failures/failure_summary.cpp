// The failed test cases and the place of each one's first failure.
#include "failures/failure_summary.hpp"

#include <orvex/test/empty_test_observer.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/xml_printer.hpp>

#include "registration/declared_place.hpp"
#include "repetition/repetition.hpp"
#include "selection/notice_path.hpp"
#include "text/byte_escape.hpp"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

struct failed_case {
    std::string path; // as a filter names the case exactly
    std::string file;
    std::size_t line;
    test_unit_id id;
    unsigned failed_repetitions; // with --repeat
};

class failure_places : public empty_test_observer {
public:
    void test_start(counter_t) override { m_failed.clear(); }

    void test_unit_start(test_unit const& tu) override
    {
        if(tu.p_type == tut_suite)
            m_path.suite_starts(tu);
        else
            m_has_place = false;
    }

    void assertion_failed(test_unit const&, const_string const& file, std::size_t line) override
    {
        if(m_has_place)
            return;
        m_has_place = true;
        m_file.assign(file.begin(), file.size());
        m_line = line;
    }

    // The collector heard the finish first: the case's record is complete.
    void test_unit_finish(test_unit const& tu, unsigned long) override
    {
        if(tu.p_type == tut_suite) {
            m_path.suite_finishes();
            return;
        }
        if(results_collector.results(tu.p_id).passed())
            return;
        // An uncaught failure before any failed check: where the case is
        // declared, as its log line says.
        if(!m_has_place) {
            char const* file = "unknown location";
            m_line = 0;
            declared_place(tu.p_id, file, m_line);
            m_file = file;
        }
        // A case that fails again in a later repetition keeps its line, at
        // its first failure, and counts the repetitions it failed.
        if(repeating()) {
            for(failed_case& f : m_failed) {
                if(f.id == tu.p_id) {
                    ++f.failed_repetitions;
                    return;
                }
            }
        }
        m_failed.push_back(failed_case{m_path.of_case(tu), m_file, m_line, tu.p_id, 1});
    }

    std::vector<failed_case> const& failed() const { return m_failed; }

private:
    notice_path m_path;
    bool m_has_place = false;
    std::string m_file;
    std::size_t m_line = 0;
    std::vector<failed_case> m_failed;
};

failure_places& s_places()
{
    static failure_places the_inst;
    return the_inst;
}

} // namespace

test_observer& failure_recorder()
{
    return s_places();
}

void report_failures(std::ostream& output, output_format format)
{
    std::vector<failed_case> const& failed = s_places().failed();
    bool const repeated = repeating();
    if(format == XML) {
        for(failed_case const& f : failed) {
            output << "<FailedTestCase path" << attr_value() << f.path << " file" << attr_value() << f.file << " line"
                   << attr_value() << f.line;
            if(repeated)
                output << " failed_repetitions" << attr_value() << f.failed_repetitions;
            output << "/>";
        }
        return;
    }
    if(failed.empty())
        return;
    bool const gnu = runtime_config::location_format() == runtime_config::LOCATIONS_GNU;
    output << "\nFailed test cases, each at its first failure:\n";
    for(failed_case const& f : failed) {
        output << "  ";
        print_without_controls(output, f.file);
        if(gnu)
            output << ':' << f.line << ": ";
        else
            output << '(' << f.line << "): ";
        print_without_controls(output, f.path);
        if(repeated) {
            unsigned const ran = current_repetition();
            output << " (failed in " << f.failed_repetitions << " of " << ran
                   << (ran == 1 ? " repetition)" : " repetitions)");
        }
        output << '\n';
    }
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
