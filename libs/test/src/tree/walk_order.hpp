// The order of a shuffled run, drawn as a whole before the run: every
// suite's members, all of them, in an order drawn from the seed with the
// library's own generator. The walk visits the members a selection keeps in
// that order, so the same seed and program give the same order whatever the
// tests call and whatever is selected.
#ifndef ORVEX_TEST_SRC_TREE_WALK_ORDER_HPP
#define ORVEX_TEST_SRC_TREE_WALK_ORDER_HPP

#include <orvex/test/detail/global_typedef.hpp>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Draws the order of every suite under root (root included), depth first in
// the stored order. Nothing changes when root's order was drawn from this
// seed already (a run inside a run keeps the order of the outer one).
void draw_walk_order(test_unit_id root, unsigned seed);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
