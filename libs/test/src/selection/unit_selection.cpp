// Applying the filter's terms to the tree, pulling in dependencies and
// keeping a shard's part.
#include "selection/unit_selection.hpp"

#include "selection/sharding.hpp"

#include <algorithm>
#include <cstddef>

namespace orvex {
namespace unit_test {
namespace ut_detail {

unit_selection::unit_selection(tree_index const& tree, filter const& f)
    : m_tree(tree), m_state(tree.size(), 0), m_group_parent(tree.size()), m_sharded(false), m_term_named(false)
{
    for(std::size_t n = 0; n < m_group_parent.size(); ++n)
        m_group_parent[n] = n;

    if(!f.has_inclusions())
        mark(filter_term(), 0, m_tree[0].m_unit->p_disabled);
    for(filter_term const& term : f.m_terms)
        apply(term);
    settle();
    add_dependencies();
}

void unit_selection::apply(filter_term const& term)
{
    m_term_named = false;
    apply_term(term);
    if(term.m_exclude && !m_term_named)
        m_idle_exclusions.push_back(term.m_text);
}

void unit_selection::apply_term(filter_term const& term)
{
    if(!term.m_label) {
        match_path(term, 0, 0, m_tree[0].m_unit->p_disabled);
        return;
    }
    // A label is no name: it never selects a disabled unit.
    name_pattern const& label = term.m_names.front();
    for(std::size_t n = 0; n < m_tree.size(); ++n) {
        std::vector<std::string> const& labels = m_tree[n].m_unit->labels();
        if(std::none_of(labels.begin(), labels.end(), [&](std::string const& l) { return label.matches(l); }))
            continue;
        mark(term, n, disabled_from_the_top(n));
    }
}

// Matches name k of the path against the members of node n. A disabled unit
// on the way is named only by a name without wildcards.
void unit_selection::match_path(filter_term const& term, std::size_t n, std::size_t k, bool blocked)
{
    name_pattern const& name = term.m_names[k];
    if(name.is_any_depth()) {
        match_any_depth(term, n, k, blocked);
        return;
    }
    for(std::size_t child : m_tree[n].m_children) {
        test_unit const& tu = *m_tree[child].m_unit;
        if(!name.matches(tu.p_name))
            continue;
        bool const child_blocked = blocked || (tu.p_disabled && name.has_wildcard());
        if(k + 1 == term.m_names.size())
            mark(term, child, child_blocked);
        else if(tu.p_type == tut_suite)
            match_path(term, child, k + 1, child_blocked);
        else if(names_exactly(term, k + 1))
            name_sections(term, child, k + 1, child_blocked);
    }
}

// Name k is "**": it stands for no level, so name k + 1 goes on at node n,
// or for one more level, so it goes on below each suite n holds. At the end
// of the term it names all of n's subtree below n.
void unit_selection::match_any_depth(filter_term const& term, std::size_t n, std::size_t k, bool blocked)
{
    for(std::size_t child : m_tree[n].m_children) {
        test_unit const& tu = *m_tree[child].m_unit;
        bool const child_blocked = blocked || tu.p_disabled;
        if(k + 1 == term.m_names.size())
            mark(term, child, child_blocked);
        else if(tu.p_type == tut_suite)
            match_any_depth(term, child, k, child_blocked);
    }
    if(k + 1 < term.m_names.size())
        match_path(term, n, k + 1, blocked);
}

// Whether the first `count` names of the term hold no wildcard: only a path
// that names a test case exactly goes on into its sections, so that '*'
// keeps meaning units alone.
bool unit_selection::names_exactly(filter_term const& term, std::size_t count)
{
    return std::none_of(term.m_names.begin(), term.m_names.begin() + static_cast<std::ptrdiff_t>(count),
                        [](name_pattern const& name) { return name.has_wildcard(); });
}

// The names past test case n are its sections: an inclusion selects the
// case, and both kinds choose among its sections as it runs.
void unit_selection::name_sections(filter_term const& term, std::size_t n, std::size_t first, bool blocked)
{
    m_section_terms.push_back(section_term{
        n, term.m_exclude,
        std::vector<name_pattern>(term.m_names.begin() + static_cast<std::ptrdiff_t>(first), term.m_names.end())});
    m_term_named = true;
    if(!term.m_exclude)
        m_state[n] = static_cast<unsigned char>(m_state[n] | (blocked ? left_disabled_flag : sections_flag));
}

// Marks node n and its subtree for the term; below n a disabled unit is
// never named, so it and what it holds are left out.
void unit_selection::mark(filter_term const& term, std::size_t n, bool blocked)
{
    m_term_named = true;
    walk_subtree(n, blocked, [&](std::size_t m, bool b) {
        if(term.m_exclude)
            m_state[m] |= excluded_flag;
        else
            m_state[m] |= b ? left_disabled_flag : included_flag;
    });
}

// Selects node n and what it holds as a dependency: as if named exactly,
// except that a disabled unit stays out unless a term named it. True when a
// case was added.
bool unit_selection::pull_in(std::size_t n)
{
    bool added = false;
    walk_subtree(n, disabled_from_the_top(n), [&](std::size_t m, bool b) {
        if(!b && !(m_state[m] & dependency_flag)) {
            m_state[m] |= dependency_flag;
            added = added || (is_case(m) && !(m_state[m] & runs_flag));
        }
    });
    return added;
}

bool unit_selection::disabled_from_the_top(std::size_t n) const
{
    for(; n != tree_index::none; n = m_tree[n].m_parent) {
        if(m_tree[n].m_unit->p_disabled)
            return true;
    }
    return false;
}

// The runs flag from the marks: included and not excluded, or a dependency;
// a suite runs when it holds a running case, or was included and holds no
// case at all.
void unit_selection::settle()
{
    std::vector<bool> holds_case(m_tree.size(), false);
    for(std::size_t n = m_tree.size(); n-- > 0;) {
        unsigned char& s = m_state[n];
        bool const chosen = ((s & (included_flag | sections_flag)) && !(s & excluded_flag)) || (s & dependency_flag);
        if(is_case(n)) {
            holds_case[n] = true;
            s = static_cast<unsigned char>(chosen ? (s | runs_flag) : (s & ~runs_flag));
        } else {
            bool runs = false;
            for(std::size_t child : m_tree[n].m_children) {
                runs = runs || (m_state[child] & runs_flag);
                holds_case[n] = holds_case[n] || holds_case[child];
            }
            runs = runs || (chosen && !holds_case[n]);
            s = static_cast<unsigned char>(runs ? (s | runs_flag) : (s & ~runs_flag));
        }
    }
}

// What a running unit (or a suite around it) depends on runs too, in the
// same group: a shard that runs one runs the other.
void unit_selection::add_dependencies()
{
    std::vector<bool> linked(m_tree.size(), false);
    bool grown = true;
    while(grown) {
        grown = false;
        for(std::size_t n = 0; n < m_tree.size(); ++n) {
            if(!runs(n))
                continue;
            for(test_unit_id dep : m_tree[n].m_unit->dependencies()) {
                std::size_t const d = m_tree.find(dep);
                if(d == tree_index::none)
                    continue;
                grown = pull_in(d) || grown;
                linked[n] = linked[d] = true;
                join(n, d);
            }
        }
        if(grown)
            settle();
    }
    // A linked suite brings what it holds into the group.
    for(std::size_t n = 0; n < m_tree.size(); ++n) {
        if(!linked[n])
            continue;
        for(std::size_t m = n + 1; m < m_tree[n].m_end; ++m)
            join(n, m);
    }
}

std::size_t unit_selection::group(std::size_t n)
{
    while(m_group_parent[n] != n) {
        m_group_parent[n] = m_group_parent[m_group_parent[n]];
        n = m_group_parent[n];
    }
    return n;
}

void unit_selection::join(std::size_t a, std::size_t b)
{
    a = group(a);
    b = group(b);
    if(a != b)
        m_group_parent[std::max(a, b)] = std::min(a, b);
}

void unit_selection::keep_shard(shard const& s)
{
    m_sharded = true;
    // Groups are dealt in the order of their first running case.
    std::vector<std::size_t> place_of_group(m_tree.size(), tree_index::none);
    std::size_t groups = 0;
    for(std::size_t n = 0; n < m_tree.size(); ++n) {
        if(!is_case(n) || !runs(n))
            continue;
        std::size_t const g = group(n);
        if(place_of_group[g] == tree_index::none)
            place_of_group[g] = groups++;
        if(place_of_group[g] % s.m_count != s.m_index)
            m_state[n] = static_cast<unsigned char>(m_state[n] & ~(included_flag | sections_flag | dependency_flag));
    }
    // Suites keep only what this shard runs; an empty suite goes to the
    // first shard.
    for(std::size_t n = 0; n < m_tree.size(); ++n) {
        if(!is_case(n) && s.m_index != 0)
            m_state[n] = static_cast<unsigned char>(m_state[n] & ~(included_flag | dependency_flag));
    }
    settle();
}

std::size_t unit_selection::selected_cases() const
{
    std::size_t count = 0;
    for(std::size_t n = 0; n < m_tree.size(); ++n)
        count += is_case(n) && runs(n);
    return count;
}

std::vector<test_unit_id> unit_selection::named_cases() const
{
    std::vector<test_unit_id> ids;
    for(std::size_t n = 0; n < m_tree.size(); ++n) {
        if(is_case(n) && runs(n) && (m_state[n] & (included_flag | sections_flag)) && !(m_state[n] & excluded_flag))
            ids.push_back(m_tree[n].m_unit->p_id);
    }
    return ids;
}

std::size_t unit_selection::left_disabled_cases() const
{
    std::size_t count = 0;
    for(std::size_t n = 0; n < m_tree.size(); ++n)
        count += is_case(n) && left_disabled(n) && !runs(n) && !(m_state[n] & excluded_flag);
    return count;
}

bool unit_selection::selects_everything() const
{
    return std::all_of(m_state.begin(), m_state.end(), [](unsigned char s) { return (s & runs_flag) != 0; });
}

unit_set unit_selection::running_units() const
{
    unit_set units;
    for(std::size_t n = 0; n < m_tree.size(); ++n)
        units.decide(m_tree[n].m_unit->p_id, runs(n));
    return units;
}

void unit_selection::discount_expected_failures() const
{
    // Bottom-up: what each node's count drops by, from the counts as they
    // were before.
    std::vector<counter_t> original(m_tree.size());
    for(std::size_t n = 0; n < m_tree.size(); ++n)
        original[n] = m_tree[n].m_unit->p_expected_failures.get();
    std::vector<counter_t> drop(m_tree.size(), 0);
    for(std::size_t n = m_tree.size(); n-- > 0;) {
        if(is_case(n))
            continue;
        counter_t d = 0;
        for(std::size_t child : m_tree[n].m_children)
            d += runs(child) ? drop[child] : original[child];
        drop[n] = d;
        if(d == 0)
            continue;
        // The tree hands units out as const; they were made with new and
        // the framework owns them.
        test_unit& suite = const_cast<test_unit&>(*m_tree[n].m_unit);
        suite.p_expected_failures.set(original[n] > d ? original[n] - d : 0);
    }
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
