// The tree below the master suite as a list of nodes in walk order (stored
// order, whatever --random says), each with its parent, so that a
// selection can look up and down the tree.
#ifndef ORVEX_TEST_SRC_SELECTION_TREE_INDEX_HPP
#define ORVEX_TEST_SRC_SELECTION_TREE_INDEX_HPP

#include <orvex/test/unit_test_suite.hpp>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

class tree_index {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    struct node {
        test_unit const* m_unit;
        std::size_t m_parent; // none for the master suite
        std::size_t m_depth;  // 0 for the master suite
        std::vector<std::size_t> m_children;
        std::size_t m_end; // one past the last node of its subtree
    };

    explicit tree_index(test_suite const& master);

    std::vector<node> const& nodes() const { return m_nodes; }
    node const& operator[](std::size_t n) const { return m_nodes[n]; }
    std::size_t size() const { return m_nodes.size(); }

    // The first node of the unit with this id, or none.
    std::size_t find(test_unit_id id) const;

    // The escaped path that a filter names this node by exactly.
    std::string filter_path(std::size_t n) const;

private:
    void add(test_unit const& tu, std::size_t parent);

    std::vector<node> m_nodes;
    std::unordered_map<test_unit_id, std::size_t> m_first_node;
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
