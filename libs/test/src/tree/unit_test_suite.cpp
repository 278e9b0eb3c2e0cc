// Test units, their registration and the walk over the tree.
#include <orvex/test/unit_test_suite.hpp>

#include <orvex/test/detail/unit_test_parameters.hpp>

#include "random/seeded_generator.hpp"
#include "tree/unit_outcome.hpp"
#include "tree/unit_registry.hpp"
#include "tree/walk_filter.hpp"
#include "tree/walk_order.hpp"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace orvex {
namespace unit_test {

namespace ut_detail {
namespace {

// Each unit's suite, kept beside the units so that their layout stays as
// programs built against it know it.
std::map<test_unit_id, test_unit_id>& parents()
{
    // Built on first use, so a suite that gains members during the static initialisation of
    // another file finds the map ready.
    static std::map<test_unit_id, test_unit_id> the_parents;
    return the_parents;
}

void note_parent(test_unit_id member, test_unit_id suite)
{
    // A later note for the same member replaces the earlier one, so the parent is the suite that
    // added it last.
    parents()[member] = suite;
}

} // namespace
} // namespace ut_detail

int test_suite::argc = 0;
char** test_suite::argv = nullptr;

// The id stays INV_TEST_UNIT_ID here, because registration refuses a unit that already has one.
// The constructors of test_case and test_suite register the unit afterwards, when its kind is
// known. The name is copied, so the caller's characters need not outlive the call.
test_unit::test_unit(const_string name, test_unit_type t)
    : p_type(t), p_type_name(t == tut_case ? "case" : "suite"), p_id(INV_TEST_UNIT_ID),
      p_name(std::string(name.begin(), name.size())), p_timeout(0), p_expected_failures(0), p_disabled(false)
{}

test_unit::~test_unit()
{}

void test_unit::depends_on(test_unit* tu)
{
    if(!tu)
        throw std::logic_error("A test unit cannot depend on no unit");
    // The id is stored, not the pointer, and check_dependencies later asks about that id.
    m_dependencies.push_back(tu->p_id);
}

test_unit_id test_unit::parent_id() const
{
    auto const found = ut_detail::parents().find(p_id);
    // A unit no suite has added, such as the root of a tree, has no entry and yields
    // INV_TEST_UNIT_ID.
    return found == ut_detail::parents().end() ? INV_TEST_UNIT_ID : found->second;
}

void test_unit::add_label(const_string label)
{
    m_labels.emplace_back(label.begin(), label.size());
}

namespace {

ut_detail::unit_passed_query s_unit_passed = nullptr;

} // namespace

void ut_detail::set_unit_passed_query(unit_passed_query query)
{
    s_unit_passed = query;
}

bool test_unit::check_dependencies() const
{
    for(test_unit_id dep : m_dependencies) {
        // The first dependency that has not passed settles the answer. Without a query a unit with
        // dependencies fails the check, while one without dependencies passes it.
        if(!s_unit_passed || !s_unit_passed(dep))
            return false;
    }
    return true;
}

test_case::test_case(const_string name, callback0<ut_detail::unused> const& test_func)
    : test_unit(name, tut_case), m_test_func(test_func)
{
    // From here the registry owns the test case and deletes it at the end of the process, so it
    // must be created with new. If registration throws because the ids are used up, the unit was
    // not stored.
    ut_detail::register_unit(*this);
}

test_suite::test_suite(const_string name) : test_unit(name, tut_suite)
{
    ut_detail::register_unit(*this);
}

void test_suite::add(test_unit* tu, counter_t expected_failures, unsigned timeout)
{
    // The walk over the members would lose its place.
    if(ut_detail::unit_running(p_id))
        throw std::logic_error("Test unit \"" + tu->p_name.get() + "\" cannot be added to test suite \"" + p_name.get()
                               + "\" while it runs");
    // Zero keeps the count the member already has. For a suite at 3 and a member at 2, passing 0
    // brings the suite to 5, and passing 4 brings it to 7. This has to come before the sum below.
    if(expected_failures != 0)
        tu->p_expected_failures.set(expected_failures);
    // Added once, to the immediate parent, as the member's count is now.
    p_expected_failures.set(p_expected_failures.get() + tu->p_expected_failures.get());
    if(timeout != 0)
        tu->p_timeout.set(timeout);
    m_members.push_back(tu->p_id);
    ut_detail::note_parent(tu->p_id, p_id);
}

void test_suite::add(test_unit_generator const& gen, unsigned timeout)
{
    // A null from the generator ends the loop. The 0 leaves each unit's own expected failures as
    // they are, while a nonzero timeout replaces the timeout of each.
    while(test_unit* tu = gen.next())
        add(tu, 0, timeout);
}

void traverse_test_tree(test_case const& tc, test_tree_visitor& V)
{
    V.visit(tc);
}

namespace {

template<typename Unit>
Unit const& registered(test_unit_id id)
{
    // The registry throws std::logic_error for an unknown id or a unit of another type, so the
    // downcast is reached only with a unit of the requested kind.
    return static_cast<Unit const&>(ut_detail::registered_unit(id, static_cast<test_unit_type>(Unit::type)));
}

void walk_members(std::vector<test_unit_id> const& members, test_tree_visitor& V)
{
    for(test_unit_id id : members)
        traverse_test_tree(id, V);
}

struct drawn_order {
    unsigned seed;
    std::vector<test_unit_id> members;
};

std::unordered_map<test_unit_id, drawn_order>& s_drawn_orders()
{
    static std::unordered_map<test_unit_id, drawn_order> the_orders;
    return the_orders;
}

void draw_suite_order(test_suite const& suite, unsigned seed, ut_detail::seeded_generator& generator)
{
    // Creates the suite's entry or overwrites the one from an earlier seed.
    drawn_order& order = s_drawn_orders()[suite.p_id];
    order.seed = seed;
    order.members = suite.members();
    generator.shuffle(order.members);
    // Goes down in stored order, not in the shuffled one. One generator serves the whole tree, so
    // the order of these calls decides which random numbers each suite gets; the same tree and
    // seed thus give the same orders.
    for(test_unit_id id : suite.members()) {
        if(test_id_2_unit_type(id) == tut_suite)
            draw_suite_order(registered<test_suite>(id), seed, generator);
    }
}

// The members a walk visits: all of them, or those a selection keeps, in
// the order of the run. A suite whose members changed since the draw is
// walked in its stored order. In a shuffled run the result is a copy in
// kept, since a run inside this walk may draw the orders again.
std::vector<test_unit_id> const& walked_members(test_suite const& suite, std::vector<test_unit_id>& kept)
{
    std::vector<test_unit_id> const* members = &suite.members();
    // Seed 0 means no shuffling.
    bool const shuffled = runtime_config::random_seed() != 0;
    if(shuffled) {
        auto const drawn = s_drawn_orders().find(suite.p_id);
        // The draw is used only while the member counts agree: five members drawn and six present
        // now means the stored order.
        if(drawn != s_drawn_orders().end() && drawn->second.members.size() == members->size())
            members = &drawn->second.members;
    }
    if(!ut_detail::selection_in_force()) {
        if(!shuffled)
            return *members;
        kept = *members;
        return kept;
    }
    // Filtering keeps the relative order, drawn or stored, of the members that remain.
    for(test_unit_id id : *members) {
        if(ut_detail::is_selected(id))
            kept.push_back(id);
    }
    return kept;
}

} // namespace

namespace ut_detail {

void draw_walk_order(test_unit_id root, unsigned seed)
{
    if(test_id_2_unit_type(root) != tut_suite)
        return;
    auto const drawn = s_drawn_orders().find(root);
    // A root already drawn with this seed keeps its orders, so repeated walks agree. Another seed
    // draws the whole tree below the root again.
    if(drawn != s_drawn_orders().end() && drawn->second.seed == seed)
        return;
    seeded_generator generator(seed);
    draw_suite_order(registered<test_suite>(root), seed, generator);
}

} // namespace ut_detail

void traverse_test_tree(test_suite const& suite, test_tree_visitor& V)
{
    // A visitor that returns false skips the members and gets no test_suite_finish for this suite.
    if(!V.test_suite_start(suite))
        return;

    try {
        // Holds the list being walked when the walk needs a copy, so it has to live until
        // walk_members returns.
        std::vector<test_unit_id> kept;
        walk_members(walked_members(suite, kept), V);
    } catch(test_aborted const&) {
        // On an abort each open suite is still finished, innermost first, as the exception passes
        // up through the nested walks. Other exceptions leave without a finish.
        V.test_suite_finish(suite);
        throw;
    }

    V.test_suite_finish(suite);
}

void traverse_test_tree(test_unit_id id, test_tree_visitor& V)
{
    // The kind is read from the id first, since the lookup throws when asked for the wrong one.
    if(test_id_2_unit_type(id) == tut_case)
        traverse_test_tree(registered<test_case>(id), V);
    else
        traverse_test_tree(registered<test_suite>(id), V);
}

void traverse_test_tree(test_unit const& tu, test_tree_visitor& V)
{
    if(tu.p_type == tut_case)
        traverse_test_tree(static_cast<test_case const&>(tu), V);
    else
        traverse_test_tree(static_cast<test_suite const&>(tu), V);
}

namespace ut_detail {

std::string normalize_test_case_name(const_string name)
{
    // Drops a single leading ampersand, as left by a stringised function address: "&my_test"
    // becomes "my_test".
    if(first_char(name) == '&')
        name.trim_left(1);
    return std::string(name.begin(), name.size());
}

} // namespace ut_detail

test_case* make_test_case(callback0<ut_detail::unused> const& test_func, const_string tc_name)
{
    std::string const name = ut_detail::normalize_test_case_name(tc_name);
    // The constructor copies the name, so the local string may go. The registry owns the result,
    // and the caller must not delete it.
    return new test_case(name, test_func);
}

} // namespace unit_test
} // namespace orvex
