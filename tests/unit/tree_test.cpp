// The test tree: ids, kinds, add, generators, names, dependencies and the
// walk, in stored and in seeded shuffled order.
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace orvex::unit_test;

namespace {

void nothing() {}

test_case* new_case(char const* name)
{
    return make_test_case(callback0<ut_detail::unused>(&nothing), name);
}

// Units made during static initialisation, a case before the first suite,
// before any other unit of this process exists.
struct first_units_t {
    first_units_t()
        : first_case(new_case("first case")), first_suite(new test_suite("first suite")),
          second_case(new_case("second case")), second_suite(new test_suite("second suite"))
    {}
    test_case* first_case;
    test_suite* first_suite;
    test_case* second_case;
    test_suite* second_suite;
} const first_units;

TEST(TestTree, IdsCountFromOneAndFromMinTestCaseIdWhateverTheOrder)
{
    EXPECT_EQ(first_units.first_suite->p_id, 1u);
    EXPECT_EQ(first_units.second_suite->p_id, 2u);
    EXPECT_EQ(first_units.first_case->p_id, 0x10000u);
    EXPECT_EQ(first_units.second_case->p_id, 0x10001u);
    EXPECT_EQ(MIN_TEST_CASE_ID, 0x10000u);

    // Later units continue both sequences, each on its own.
    test_suite* s = new test_suite("later");
    test_case* c = new_case("later");
    test_suite* next_suite = new test_suite("next");
    test_case* next_case = new_case("next");
    EXPECT_GT(s->p_id, first_units.second_suite->p_id);
    EXPECT_LT(s->p_id, MIN_TEST_CASE_ID);
    EXPECT_GT(c->p_id, first_units.second_case->p_id);
    EXPECT_EQ(next_suite->p_id, s->p_id + 1);
    EXPECT_EQ(next_case->p_id, c->p_id + 1);
}

TEST(TestTree, KindsAndTypeNames)
{
    test_case* c = new_case("c");
    test_suite* s = new test_suite("s");
    EXPECT_EQ(c->p_type, tut_case);
    EXPECT_EQ(s->p_type, tut_suite);
    EXPECT_TRUE(c->p_type_name == "case");
    EXPECT_TRUE(s->p_type_name == "suite");
    EXPECT_EQ(test_id_2_unit_type(c->p_id), tut_case);
    EXPECT_EQ(test_id_2_unit_type(s->p_id), tut_suite);
    EXPECT_EQ(test_id_2_unit_type(0xFFFF), tut_suite);
    EXPECT_EQ(test_id_2_unit_type(0x10000), tut_case);
    EXPECT_EQ(test_id_2_unit_type(0xFFFFFFFE), tut_case);
    EXPECT_EQ(tut_any, tut_case | tut_suite);

    // Fresh units: the given name, no time limit, no expected failures.
    EXPECT_TRUE(c->p_name == "c");
    EXPECT_EQ(c->p_timeout, 0u);
    EXPECT_EQ(c->p_expected_failures, 0u);
    EXPECT_TRUE(s->members().empty());
    EXPECT_TRUE(s->dependencies().empty());
    EXPECT_FALSE(!c->test_func());

    // The registry knows them under their ids.
    EXPECT_EQ(&framework::get<test_case>(c->p_id), c);
    EXPECT_EQ(&framework::get<test_suite>(s->p_id), s);
}

TEST(TestTree, NormalizedNames)
{
    struct {
        char const* given;
        char const* name;
    } const cases[] = {{"&f", "f"}, {"f", "f"}, {"", ""}, {"&", ""}, {"&&f", "&f"}, {"a&b", "a&b"}, {" &f", " &f"}};
    for(auto const& c : cases) {
        EXPECT_EQ(ut_detail::normalize_test_case_name(c.given), c.name) << c.given;
        EXPECT_EQ(new_case(c.given)->p_name.get(), c.name) << c.given;
    }
    EXPECT_EQ(ORVEX_TEST_CASE(&nothing)->p_name.get(), "nothing");
    EXPECT_EQ(ORVEX_TEST_SUITE("named")->p_name.get(), "named");
}

TEST(TestTree, AddSetsExpectedFailuresAndTimeouts)
{
    struct {
        counter_t member_own, suite_own, added_with;
        counter_t member_after, suite_after;
    } const failures[] = {
        {0, 1, 3, 3, 4}, // the member takes the given count; the suite adds it
        {2, 1, 0, 2, 3}, // 0 keeps the member's own count, which is added
        {2, 0, 5, 5, 5}, // a non-zero count replaces the member's own
        {0, 0, 0, 0, 0},
    };
    for(auto const& f : failures) {
        test_suite* s = new test_suite("s");
        test_case* c = new_case("c");
        s->p_expected_failures.set(f.suite_own);
        c->p_expected_failures.set(f.member_own);
        s->add(c, f.added_with);
        EXPECT_EQ(c->p_expected_failures, f.member_after) << f.member_own << " " << f.suite_own << " " << f.added_with;
        EXPECT_EQ(s->p_expected_failures, f.suite_after) << f.member_own << " " << f.suite_own << " " << f.added_with;
    }

    struct {
        unsigned member_own, added_with, member_after;
    } const timeouts[] = {{0, 0, 0}, {7, 0, 7}, {7, 3, 3}, {0, 5, 5}};
    for(auto const& t : timeouts) {
        test_suite* s = new test_suite("s");
        test_case* c = new_case("c");
        c->p_timeout.set(t.member_own);
        s->add(c, 0, t.added_with);
        EXPECT_EQ(c->p_timeout, t.member_after) << t.member_own << " " << t.added_with;
        EXPECT_EQ(s->p_timeout, 0u);
    }
}

TEST(TestTree, ExpectedFailuresReachOnlyTheImmediateParentOnce)
{
    test_suite* outer = new test_suite("outer");
    test_suite* inner = new test_suite("inner");
    test_case* a = new_case("a");
    inner->add(a, 2);
    outer->add(inner);
    EXPECT_EQ(inner->p_expected_failures, 2u);
    EXPECT_EQ(outer->p_expected_failures, 2u);

    // After inner was added to outer, its growth does not reach outer.
    inner->add(new_case("b"), 5);
    EXPECT_EQ(inner->p_expected_failures, 7u);
    EXPECT_EQ(outer->p_expected_failures, 2u);

    // Nor does a later change of a member's own count.
    a->p_expected_failures.set(100);
    EXPECT_EQ(inner->p_expected_failures, 7u);

    // Members keep the order of the add calls; the same unit may be added twice.
    test_suite* s = new test_suite("order");
    test_case* x = new_case("x");
    test_case* y = new_case("y");
    s->add(y);
    s->add(x);
    s->add(y);
    EXPECT_EQ(s->members(), (std::vector<test_unit_id>{y->p_id, x->p_id, y->p_id}));
}

// Hands out the given units one by one, then null.
class list_generator : public test_unit_generator {
public:
    explicit list_generator(std::vector<test_unit*> units) : m_units(std::move(units)), m_next(0) {}
    test_unit* next() const override { return m_next < m_units.size() ? m_units[m_next++] : nullptr; }

private:
    std::vector<test_unit*> m_units;
    mutable std::size_t m_next;
};

TEST(TestTree, AddFromGenerator)
{
    test_suite* s = new test_suite("s");
    list_generator const empty({});
    s->add(empty, 9);
    EXPECT_TRUE(s->members().empty());

    test_case* a = new_case("a");
    test_case* b = new_case("b");
    test_suite* sub = new test_suite("sub");
    a->p_expected_failures.set(2);
    b->p_timeout.set(4);
    list_generator const three({a, sub, b});
    s->add(three, 6);
    EXPECT_EQ(s->members(), (std::vector<test_unit_id>{a->p_id, sub->p_id, b->p_id}));
    EXPECT_EQ(a->p_timeout, 6u);
    EXPECT_EQ(b->p_timeout, 6u);
    EXPECT_EQ(sub->p_timeout, 6u);
    // Added with expected failures 0: the members keep theirs, the suite sums them.
    EXPECT_EQ(a->p_expected_failures, 2u);
    EXPECT_EQ(s->p_expected_failures, 2u);

    list_generator const one({new_case("c")});
    s->add(one);
    EXPECT_EQ(s->members().size(), 4u);
    EXPECT_EQ(framework::get<test_case>(s->members().back()).p_timeout, 0u);
}

TEST(TestTree, DependenciesAreRecordedAndCheckedAgainstResults)
{
    test_case* a = new_case("a");
    test_case* b = new_case("b");
    test_suite* s = new test_suite("s");
    EXPECT_TRUE(a->check_dependencies());

    b->depends_on(a);
    b->depends_on(s);
    b->depends_on(a);
    EXPECT_EQ(b->dependencies(), (std::vector<test_unit_id>{a->p_id, s->p_id, a->p_id}));

    // Units that never ran read as skipped, so they do not count as passed.
    EXPECT_FALSE(b->check_dependencies());
    s->depends_on(a);
    EXPECT_FALSE(s->check_dependencies());
}

// Records every call of a walk.
struct recording_visitor : test_tree_visitor {
    std::vector<std::string> events;
    std::string refuse;   // suite whose start returns false
    std::string abort_at; // case whose visit throws test_aborted

    void visit(test_case const& tc) override
    {
        events.push_back(tc.p_name);
        if(tc.p_name == abort_at)
            throw test_aborted();
    }
    bool test_suite_start(test_suite const& ts) override
    {
        events.push_back("start " + ts.p_name.get());
        return ts.p_name != refuse;
    }
    void test_suite_finish(test_suite const& ts) override { events.push_back("finish " + ts.p_name.get()); }
};

void set_seed_parameter(char const* value)
{
    std::string arg = std::string("--random=") + value;
    char* argv[] = {const_cast<char*>("prog"), &arg[0], nullptr};
    int argc = 2;
    runtime_config::init(&argc, argv);
    ASSERT_EQ(argc, 1);
}

// Description of a tree, independent of the library's records.
struct node {
    std::string name;
    std::vector<node> children; // empty for a test case
    bool is_case;
};

node leaf(char const* name)
{
    return node{name, {}, true};
}
node branch(char const* name, std::vector<node> children)
{
    return node{name, std::move(children), false};
}

test_unit* build(node const& n)
{
    if(n.is_case)
        return new_case(n.name.c_str());
    test_suite* s = new test_suite(n.name);
    for(node const& child : n.children)
        s->add(build(child));
    return s;
}

// The walk in stored order, depth first.
void expected_walk(node const& n, std::vector<std::string>& out)
{
    if(n.is_case) {
        out.push_back(n.name);
        return;
    }
    out.push_back("start " + n.name);
    for(node const& child : n.children)
        expected_walk(child, out);
    out.push_back("finish " + n.name);
}

node const sample_tree = branch("root", {leaf("c1"), leaf("c2"),
                                         branch("s1", {leaf("c3"), leaf("c4"), leaf("c5"), branch("s3", {leaf("c6")})}),
                                         leaf("c7"), branch("s2", {leaf("c8"), leaf("c9")}), leaf("c10")});

TEST(TraverseTestTree, StoredOrderWithSeedZero)
{
    set_seed_parameter("0");
    test_unit* root = build(sample_tree);
    std::vector<std::string> expected;
    expected_walk(sample_tree, expected);

    std::srand(11);
    int const first_draw = std::rand();
    std::srand(11);
    for(int walk = 0; walk < 2; ++walk) {
        recording_visitor v;
        traverse_test_tree(root->p_id, v);
        EXPECT_EQ(v.events, expected);
    }
    // No random number was drawn.
    EXPECT_EQ(std::rand(), first_draw);

    test_case_counter counter;
    traverse_test_tree(*root, counter);
    EXPECT_EQ(counter.m_count, 10u);
}

// A seed without a drawn order (no run drew it): the stored order, and
// std::rand is left alone. The drawn order itself is tested with the
// library's sources (random_order_test) and by whole programs.
TEST(TraverseTestTree, SeedWithoutDrawnOrderWalksStoredOrder)
{
    set_seed_parameter("7");
    test_unit* root = build(sample_tree);
    std::vector<std::string> expected;
    expected_walk(sample_tree, expected);
    std::srand(3);
    int const first_draw = std::rand();
    std::srand(3);
    recording_visitor v;
    traverse_test_tree(*root, v);
    EXPECT_EQ(v.events, expected);
    EXPECT_EQ(std::rand(), first_draw);
}

TEST(TraverseTestTree, RefusedSuiteAndAbortedWalk)
{
    set_seed_parameter("0");
    node const tree = branch("m", {leaf("a"), branch("s", {leaf("b"), branch("t", {leaf("c"), leaf("d")}), leaf("e")}),
                                   branch("u", {leaf("f")}), leaf("g")});
    test_unit* root = build(tree);

    recording_visitor refusing;
    refusing.refuse = "s";
    traverse_test_tree(root->p_id, refusing);
    EXPECT_EQ(refusing.events,
              (std::vector<std::string>{"start m", "a", "start s", "start u", "f", "finish u", "g", "finish m"}));

    // test_aborted passes every enclosing suite after closing it.
    recording_visitor aborting;
    aborting.abort_at = "c";
    EXPECT_THROW(traverse_test_tree(*root, aborting), test_aborted);
    EXPECT_EQ(aborting.events, (std::vector<std::string>{"start m", "a", "start s", "b", "start t", "c", "finish t",
                                                         "finish s", "finish m"}));

    // A test case walked on its own is just visited.
    recording_visitor single;
    test_case* lone = new_case("lone");
    traverse_test_tree(*lone, single);
    traverse_test_tree(lone->p_id, single);
    EXPECT_EQ(single.events, (std::vector<std::string>{"lone", "lone"}));
}

TEST(TraverseTestTree, UnknownIdIsRefused)
{
    recording_visitor v;
    EXPECT_THROW(traverse_test_tree(test_unit_id(0xFEF0), v), std::logic_error);
    EXPECT_THROW(traverse_test_tree(test_unit_id(0x7FFFFFF0), v), std::logic_error);
    EXPECT_THROW(traverse_test_tree(INV_TEST_UNIT_ID, v), std::logic_error);
    EXPECT_TRUE(v.events.empty());
}

} // namespace
