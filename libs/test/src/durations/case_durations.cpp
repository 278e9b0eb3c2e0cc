// Timing test cases by the wall clock, for --durations.
#include "durations/case_durations.hpp"

#include <orvex/test/empty_test_observer.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/xml_printer.hpp>

#include "repetition/repetition.hpp"
#include "selection/notice_path.hpp"
#include "text/byte_escape.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

using wall_clock = std::chrono::steady_clock;

// Times each test case between its start and finish notices on a steady clock and prints the
// slowest ones. Suite notices only keep the current path up to date, so that a finishing case can
// be stored under its full path. The observer handed out by case_timer and the data read by
// report_durations are the same static instance, so the report lists what that observer heard and
// belongs after the run.
struct case_time {
    std::string path; // as a filter names the case exactly
    std::uint64_t microseconds;
};

class case_durations : public empty_test_observer {
public:
    void test_unit_start(test_unit const& tu) override
    {
        if(tu.p_type == tut_suite)
            m_path.suite_starts(tu);
        else
            m_started = wall_clock::now();
    }

    void test_unit_finish(test_unit const& tu, unsigned long) override
    {
        if(tu.p_type == tut_suite) {
            m_path.suite_finishes();
            return;
        }
        // The clock is read before any bookkeeping, so the time spent on the list is not charged
        // to the case.
        auto const spent = std::chrono::duration_cast<std::chrono::microseconds>(wall_clock::now() - m_started);
        std::uint64_t const microseconds = static_cast<std::uint64_t>(spent.count());
        // With --repeat, a case is listed once, with its slowest run.
        if(repeating()) {
            // Case ids count up from MIN_TEST_CASE_ID, so the difference serves as a dense index
            // into m_listed.
            std::size_t const index = tu.p_id - MIN_TEST_CASE_ID;
            if(index < m_listed.size() && m_listed[index] != unlisted) {
                case_time& listed = m_times[m_listed[index]];
                // Runs of 1200, 900 and 1500 microseconds leave one entry with 1500.
                listed.microseconds = std::max(listed.microseconds, microseconds);
                return;
            }
            if(index >= m_listed.size())
                m_listed.resize(index + 1, unlisted);
            // Must come before the push_back below: the size now is the position the new entry
            // will get.
            m_listed[index] = m_times.size();
        }
        m_times.push_back(case_time{m_path.of_case(tu), microseconds});
    }

    // The slowest first; of equal times, the one that ran first.
    std::vector<case_time> slowest(std::size_t count) const
    {
        // Sorts a copy, since m_listed holds positions in m_times and ties rely on its run order.
        std::vector<case_time> sorted = m_times;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](case_time const& a, case_time const& b) { return a.microseconds > b.microseconds; });
        // Only ever shortens: with 3 cases and a count of 10, all 3 are returned.
        if(sorted.size() > count)
            sorted.resize(count);
        return sorted;
    }

private:
    static constexpr std::size_t unlisted = static_cast<std::size_t>(-1);

    wall_clock::time_point m_started;
    std::vector<case_time> m_times;
    // With --repeat: the place of each test case's entry, by its id.
    std::vector<std::size_t> m_listed;
    notice_path m_path;
};

case_durations& s_durations()
{
    static case_durations the_inst;
    return the_inst;
}

} // namespace

test_observer& case_timer()
{
    return s_durations();
}

void report_durations(std::ostream& output, output_format format)
{
    unsigned const count = runtime_config::durations();
    if(count == 0)
        return;
    std::vector<case_time> const slowest = s_durations().slowest(count);
    if(format == XML) {
        output << "<Durations>";
        for(case_time const& t : slowest) {
            output << "<TestCase path" << attr_value() << t.path << " wall_time" << attr_value() << t.microseconds
                   << "/>";
        }
        output << "</Durations>";
        return;
    }
    output << "\nSlowest test cases (wall time):\n";
    for(case_time const& t : slowest) {
        // Even the largest 64-bit count of microseconds needs only 22 characters here; 1234567
        // prints as 1.235 s, padded to align the paths.
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%10.3f s  ", static_cast<double>(t.microseconds) / 1e6);
        output << seconds;
        print_without_controls(output, t.path);
        output << '\n';
    }
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
