// The library's generator for the shuffled order, and the order drawn from it
// before a run.
#include "random/seeded_generator.hpp"
#include "tree/walk_order.hpp"

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace orvex::unit_test;
using orvex::unit_test::ut_detail::seeded_generator;

namespace {

// SplitMix64's published first outputs for the seed 0.
TEST(SeededGenerator, KnownSequence)
{
    // Each call to next moves the generator on, so the three checks depend on their order.
    seeded_generator g(0);
    EXPECT_EQ(g.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(g.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(g.next(), 0x06C45D188009454FULL);
}

TEST(SeededGenerator, DrawsBelowTheBoundAndShufflesAPermutation)
{
    // The bounds run from 1, where 0 is the only possible draw, up to the largest 64-bit value.
    seeded_generator g(7);
    for(std::uint64_t bound : {1ULL, 2ULL, 3ULL, 10ULL, 1000000007ULL, 0x8000000000000001ULL, ~0ULL}) {
        for(int i = 0; i < 100; ++i)
            EXPECT_LT(g.below(bound), bound);
    }
    // Every value of a small bound comes up.
    std::vector<int> seen(5, 0);
    // An even spread would be about 200 draws for each of the five values, so more than 100 leaves
    // a wide margin. The fixed seed makes the counts the same in each run.
    for(int i = 0; i < 1000; ++i)
        ++seen[static_cast<std::size_t>(g.below(5))];
    for(int count : seen)
        EXPECT_GT(count, 100);

    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> shuffled = items;
    // Each shuffle needs a new generator: one used twice would go on in its sequence instead of
    // repeating it.
    seeded_generator(3).shuffle(shuffled);
    EXPECT_NE(shuffled, items);
    std::vector<int> again = items;
    seeded_generator(3).shuffle(again);
    EXPECT_EQ(again, shuffled);
    // Sorting comes last because it destroys the order that again is compared with.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
}

// Collects the names of test cases in the order of the walk; suites add no entry.
struct order_recorder : test_tree_visitor {
    std::vector<std::string> names;
    void visit(test_case const& tc) override { names.push_back(tc.p_name.get()); }
};

// Sets the seed the way a command line would. The vector points into the local arg, which is
// enough because the seed is kept as a number.
void set_seed(char const* value)
{
    std::string arg = std::string("--random=") + value;
    char* argv[] = {const_cast<char*>("prog"), &arg[0], nullptr};
    int argc = 2;
    runtime_config::init(&argc, argv);
}

void nothing() {}

test_case* new_case(char const* name)
{
    return new test_case(name, callback0<ut_detail::unused>(&nothing));
}

// Drawn once: every later walk visits the same order whatever std::rand
// does, the stored members stay, and drawing again from the same seed
// changes nothing while another seed draws anew.
TEST(WalkOrder, DrawnOnceFromTheSeed)
{
    set_seed("11");
    test_suite* root = new test_suite("root");
    test_suite* inner = new test_suite("inner");
    for(char const* name : {"i1", "i2", "i3", "i4"})
        inner->add(new_case(name));
    for(char const* name : {"c1", "c2", "c3", "c4", "c5", "c6"})
        root->add(new_case(name));
    root->add(inner);
    // A copy taken before the draw, to show that drawing leaves the suite's own member list alone.
    std::vector<test_unit_id> const stored = root->members();

    ut_detail::draw_walk_order(root->p_id, 11);
    order_recorder first;
    traverse_test_tree(*root, first);
    std::srand(5);
    std::rand();
    order_recorder second;
    traverse_test_tree(*root, second);
    EXPECT_EQ(first.names, second.names);
    EXPECT_EQ(root->members(), stored);
    std::vector<std::string> sorted = first.names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5", "c6", "i1", "i2", "i3", "i4"}));
    // The inner suite's cases stay together.
    auto const i = std::find_if(first.names.begin(), first.names.end(),
                                [](std::string const& name) { return name[0] == 'i'; });
    // At most the six direct cases can come before the inner suite. This must hold before the next
    // line, which reads four names from i on: 6 + 4 is the full ten.
    ASSERT_LE(i - first.names.begin(), 6);
    std::vector<std::string> inner_part(i, i + 4);
    std::sort(inner_part.begin(), inner_part.end());
    EXPECT_EQ(inner_part, (std::vector<std::string>{"i1", "i2", "i3", "i4"}));

    ut_detail::draw_walk_order(root->p_id, 11);
    order_recorder same;
    traverse_test_tree(*root, same);
    EXPECT_EQ(same.names, first.names);

    set_seed("12");
    ut_detail::draw_walk_order(root->p_id, 12);
    order_recorder other;
    traverse_test_tree(*root, other);
    EXPECT_NE(other.names, first.names);
}

} // namespace
