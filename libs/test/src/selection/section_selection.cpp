// Choosing the sections of the running test cases from the filter's terms.
#include "selection/section_selection.hpp"

#include "sections/section_tracker.hpp"
#include "selection/tree_index.hpp"
#include "selection/unit_selection.hpp"

#include <orvex/test/detail/sections.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

typedef std::vector<name_pattern> section_path;

struct case_sections {
    std::vector<section_path> m_included; // none: every section
    std::vector<section_path> m_excluded;
};

std::unordered_map<test_unit_id, case_sections> s_cases;

// Whether the first `levels` names of the open sections match the path.
bool open_sections_match(section_path const& path, std::size_t levels)
{
    for(std::size_t level = 0; level < levels; ++level) {
        const_string const name = section_name(level);
        if(!path[level].matches(std::string(name.begin(), name.size())))
            return false;
    }
    return true;
}

// Asked with the section about to be entered last among the open ones.
bool section_selected(test_unit const& tc)
{
    auto const found = s_cases.find(tc.p_id);
    if(found == s_cases.end())
        return true;
    case_sections const& chosen = found->second;
    std::size_t const depth = section_depth();
    for(section_path const& path : chosen.m_excluded) {
        if(path.size() <= depth && open_sections_match(path, path.size()))
            return false;
    }
    if(chosen.m_included.empty())
        return true;
    // On the way to a named section, the named one, or inside it.
    return std::any_of(chosen.m_included.begin(), chosen.m_included.end(), [depth](section_path const& path) {
        return open_sections_match(path, std::min(path.size(), depth));
    });
}

} // namespace

void select_sections(tree_index const& tree, unit_selection const& selection)
{
    s_cases.clear();
    for(section_term const& term : selection.section_terms()) {
        if(!selection.runs(term.m_case))
            continue;
        case_sections& chosen = s_cases[tree[term.m_case].m_unit->p_id];
        (term.m_exclude ? chosen.m_excluded : chosen.m_included).push_back(term.m_path);
    }
    if(s_cases.empty())
        return;
    // A unit held by several suites is one case to the tracker.
    for(std::size_t n = 0; n < tree.size(); ++n) {
        auto const found = s_cases.find(tree[n].m_unit->p_id);
        if(found != s_cases.end() && selection.runs_whole(n))
            found->second.m_included.clear();
    }
    for(auto it = s_cases.begin(); it != s_cases.end();) {
        if(it->second.m_included.empty() && it->second.m_excluded.empty())
            it = s_cases.erase(it);
        else
            ++it;
    }
    test_tools::tt_detail::set_selected_sections(s_cases.empty() ? nullptr : &section_selected);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
