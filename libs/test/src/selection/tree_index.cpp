// Indexing the test tree for a selection.
#include "selection/tree_index.hpp"

#include "selection/filter.hpp"

#include <orvex/test/framework.hpp>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Flattens the tree depth first, so a parent's index is lower than those of its descendants. Nodes
// refer to each other by index, which stays valid while m_nodes grows. Lookups then go from id to
// index, or from index up to a path.
tree_index::tree_index(test_suite const& master)
{
    add(master, none);
}

void tree_index::add(test_unit const& tu, std::size_t parent)
{
    std::size_t const n = m_nodes.size();
    m_nodes.push_back(node{&tu, parent, parent == none ? 0 : m_nodes[parent].m_depth + 1, {}, 0});
    // emplace keeps the existing entry, so a repeated id still finds its first node.
    m_first_node.emplace(tu.p_id, n);
    if(parent != none)
        m_nodes[parent].m_children.push_back(n);

    if(tu.p_type == tut_suite) {
        for(test_unit_id id : static_cast<test_suite const&>(tu).members())
            add(framework::get(id, tut_any), n);
    }
    // Set only after the recursion has appended all descendants; a leaf gets n + 1.
    m_nodes[n].m_end = m_nodes.size();
}

std::size_t tree_index::find(test_unit_id id) const
{
    auto const found = m_first_node.find(id);
    return found == m_first_node.end() ? none : found->second;
}

std::string tree_index::filter_path(std::size_t n) const
{
    std::string path;
    // Builds from the leaf upwards and stops before the master suite, whose name is left out.
    for(; n != none && m_nodes[n].m_parent != none; n = m_nodes[n].m_parent)
        path = escape_name(m_nodes[n].m_unit->p_name) + (path.empty() ? "" : "/") + path;
    return path;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
