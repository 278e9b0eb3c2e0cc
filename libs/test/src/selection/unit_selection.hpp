// Which units of the tree a filter selects: the units its terms name or
// label, less the excluded ones and the disabled ones it does not name,
// plus everything a selected unit depends on; then, for a shard, the part
// dealt to it.
#ifndef ORVEX_TEST_SRC_SELECTION_UNIT_SELECTION_HPP
#define ORVEX_TEST_SRC_SELECTION_UNIT_SELECTION_HPP

#include "selection/filter.hpp"
#include "selection/section_selection.hpp"
#include "selection/tree_index.hpp"
#include "tree/walk_filter.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

struct shard;

class unit_selection {
public:
    unit_selection(tree_index const& tree, filter const& f);

    // Keeps only the cases dealt to this shard.
    void keep_shard(shard const& s);

    // Whether the node runs: a selected case, or a suite that holds one (or
    // that was selected and holds no test case at all).
    bool runs(std::size_t n) const { return (m_state[n] & runs_flag) != 0; }
    // A disabled unit that the filter reaches but does not name.
    bool left_disabled(std::size_t n) const { return (m_state[n] & left_disabled_flag) != 0; }
    bool is_excluded(std::size_t n) const { return (m_state[n] & excluded_flag) != 0; }
    bool is_sharded() const { return m_sharded; }
    // Whether a running case runs all its sections: a term named it
    // without sections, or another unit depends on it.
    bool runs_whole(std::size_t n) const { return (m_state[n] & (included_flag | dependency_flag)) != 0; }
    // The terms that went past a test case, in the filter's order.
    std::vector<section_term> const& section_terms() const { return m_section_terms; }
    // The texts of the '!' terms that name no unit (and so exclude nothing).
    std::vector<std::string> const& idle_exclusions() const { return m_idle_exclusions; }

    std::size_t selected_cases() const;
    // The running cases a term named, as opposed to those only pulled in as
    // dependencies; without inclusions, every running case.
    std::vector<test_unit_id> named_cases() const;
    // Disabled cases that the filter reaches and leaves out.
    std::size_t left_disabled_cases() const;

    // Whether every unit of the tree runs, so walks need no restriction.
    bool selects_everything() const;
    // What walks visit: the units that run; units made after the selection
    // are not its business.
    unit_set running_units() const;

    // Lowers each suite's expected failures by those of the units it holds
    // that do not run, so that a run counts only what it runs.
    void discount_expected_failures() const;

private:
    enum : unsigned char {
        included_flag = 1,      // a term selects it
        excluded_flag = 2,      // a '!' term names or labels it
        left_disabled_flag = 4, // a term reaches it, but it is disabled
        dependency_flag = 8,    // a selected unit depends on it
        runs_flag = 16,
        sections_flag = 32, // a term selects sections of it
    };

    void apply(filter_term const& term);
    void apply_term(filter_term const& term);
    void match_path(filter_term const& term, std::size_t n, std::size_t k, bool blocked);
    void match_any_depth(filter_term const& term, std::size_t n, std::size_t k, bool blocked);
    void mark(filter_term const& term, std::size_t n, bool blocked);
    static bool names_exactly(filter_term const& term, std::size_t count);
    void name_sections(filter_term const& term, std::size_t n, std::size_t first, bool blocked);
    bool pull_in(std::size_t n);
    void add_dependencies();
    void settle();

    // Whether node n or a suite above it is disabled.
    bool disabled_from_the_top(std::size_t n) const;

    // Calls visit(m, blocked) for node n and every node below it, in walk
    // order; blocked is true for n when given so, and below n for a node
    // that is disabled or inside a disabled one.
    template<typename Visit>
    void walk_subtree(std::size_t n, bool blocked, Visit visit) const
    {
        std::vector<bool> blocked_at(m_tree[n].m_end - n);
        for(std::size_t m = n; m < m_tree[n].m_end; ++m) {
            bool const b = m == n ? blocked : blocked_at[m_tree[m].m_parent - n] || m_tree[m].m_unit->p_disabled;
            blocked_at[m - n] = b;
            visit(m, b);
        }
    }

    bool is_case(std::size_t n) const { return m_tree[n].m_unit->p_type == tut_case; }
    std::size_t group(std::size_t n);
    void join(std::size_t a, std::size_t b);

    tree_index const& m_tree;
    std::vector<unsigned char> m_state;
    std::vector<std::size_t> m_group_parent; // union-find of the cases that must run together
    std::vector<section_term> m_section_terms;
    std::vector<std::string> m_idle_exclusions;
    bool m_sharded;
    bool m_term_named; // whether the term being applied named a unit
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
