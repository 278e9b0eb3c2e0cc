// Suggesting units for a filter that selects nothing.
#include "selection/suggestions.hpp"

#include "text/edit_distance.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// Gathers candidates for each including path term in two lists, exact last-name matches and near
// misses. The near misses count only when no name matched. The chosen list is sorted by distance,
// cut to max_suggestions and written out as escaped paths.
std::size_t const max_suggestions = 3;

// Nodes by their distance from what was written, then in walk order.
using candidate = std::pair<std::size_t, std::size_t>;

void add_candidate(std::vector<candidate>& found, std::size_t distance, std::size_t n)
{
    // A node found by several terms is kept once, with the distance from the first of them.
    if(std::none_of(found.begin(), found.end(), [n](candidate const& c) { return c.second == n; }))
        found.emplace_back(distance, n);
}

} // namespace

std::string suggest_units(tree_index const& tree, filter const& f)
{
    std::vector<candidate> by_name;
    std::vector<candidate> near;
    for(filter_term const& term : f.m_terms) {
        if(term.m_exclude || term.m_label)
            continue;
        // Node 0 is the master suite, which has an empty filter path, so the walk starts at 1.
        for(std::size_t n = 1; n < tree.size(); ++n) {
            std::string const& name = tree[n].m_unit->p_name;
            // A unit of that very name elsewhere: "checks" for basics/checks.
            name_pattern const& last = term.m_names.back();
            if(!last.has_wildcard() && last.matches(name)) {
                add_candidate(by_name, 0, n);
                continue;
            }
            std::size_t distance = 0;
            if(is_near_miss(term.m_text, tree.filter_path(n), &distance)
               || is_near_miss(term.m_text, escape_name(name), &distance))
                add_candidate(near, distance, n);
        }
    }
    std::vector<candidate>& chosen = by_name.empty() ? near : by_name;
    if(chosen.empty())
        return std::string();
    // Stable, so equal distances keep the order they were found in; name matches all have distance
    // 0 and stay put.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](candidate const& a, candidate const& b) { return a.first < b.first; });
    std::size_t const count = std::min(chosen.size(), max_suggestions);
    std::string text = "; did you mean ";
    for(std::size_t i = 0; i < count; ++i) {
        // With three paths, i = 1 gets ", " and i = 2 gets " or "; with two, i = 1 gets " or ".
        if(i > 0)
            text += i + 1 == count ? " or " : ", ";
        text += tree.filter_path(chosen[i].second);
    }
    return text + "?";
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
