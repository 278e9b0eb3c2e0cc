// The path of the running test case as a filter names it exactly, kept
// from the suites' start and finish notices, for an observer that lists
// cases after the run (the slowest, the failed ones).
#ifndef ORVEX_TEST_SRC_SELECTION_NOTICE_PATH_HPP
#define ORVEX_TEST_SRC_SELECTION_NOTICE_PATH_HPP

#include "selection/filter.hpp"

#include <orvex/test/unit_test_suite.hpp>

#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

class notice_path {
public:
    // A suite starts or finishes; the master suite stands for no name.
    void suite_starts(test_unit const& suite)
    {
        m_suites.push_back(m_suites.empty() ? std::string() : escape_name(suite.p_name));
    }
    void suite_finishes() { m_suites.pop_back(); }

    // The path of a case of the innermost open suite.
    std::string of_case(test_unit const& tc) const
    {
        std::string path;
        for(std::string const& suite : m_suites) {
            if(!suite.empty())
                path += suite + "/";
        }
        return path + escape_name(tc.p_name);
    }

private:
    std::vector<std::string> m_suites;
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
