// The test tree: test cases, test suites, their ids and the walk over them.
#ifndef ORVEX_TEST_UNIT_TEST_SUITE_HPP
#define ORVEX_TEST_UNIT_TEST_SUITE_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/callback.hpp>
#include <orvex/test/utils/class_properties.hpp>

#include <string>
#include <vector>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {

class framework_impl; // the registry of units; the only writer of p_id
class test_case;
class test_suite;

class ORVEX_TEST_API test_unit {
public:
    enum { type = tut_any };

    test_unit(const_string name, test_unit_type t);

    // Appends the unit's current id; no check for duplicates or cycles.
    void depends_on(test_unit* tu);
    // True when every dependency's results passed.
    bool check_dependencies() const;

    readonly_property<test_unit_type> p_type;
    readonly_property<const_string> p_type_name;
    readonly_property<test_unit_id, framework_impl> p_id;

    readwrite_property<std::string> p_name;
    readwrite_property<unsigned> p_timeout; // seconds; 0 means none
    readwrite_property<counter_t> p_expected_failures;

    std::vector<test_unit_id> const& dependencies() const { return m_dependencies; }

    // The id of the suite the unit was last added to; INV_TEST_UNIT_ID for
    // the master suite and for a unit not added to any.
    test_unit_id parent_id() const;

    // Labels select units with the filter term @LABEL; the units a suite
    // holds carry its labels too. A disabled unit runs only when a filter
    // names it (see docs/guide/selecting.md).
    void add_label(const_string label);
    std::vector<std::string> const& labels() const { return m_labels; }
    readwrite_property<bool> p_disabled;

protected:
    ~test_unit();

private:
    std::vector<test_unit_id> m_dependencies;
    std::vector<std::string> m_labels;
};

class ORVEX_TEST_API test_case : public test_unit {
public:
    enum { type = tut_case };

    test_case(const_string tc_name, callback0<ut_detail::unused> const& test_func);

    callback0<ut_detail::unused> const& test_func() const { return m_test_func; }

private:
    friend class framework_impl;
    ~test_case() {}

    callback0<ut_detail::unused> m_test_func;
};

// An abstract source of units; next() returns null when exhausted.
class ORVEX_TEST_API test_unit_generator {
public:
    virtual test_unit* next() const = 0;

protected:
    virtual ~test_unit_generator() {}
};

class ORVEX_TEST_API test_suite : public test_unit {
public:
    enum { type = tut_suite };

    explicit test_suite(const_string ts_name);

    void add(test_unit* tu, counter_t expected_failures = 0, unsigned timeout = 0);
    void add(test_unit_generator const& gen, unsigned timeout = 0);

    // Member ids in the order they were added.
    std::vector<test_unit_id> const& members() const { return m_members; }

    // The program's command line as the library leaves it, read as
    // framework::master_test_suite().argc and .argv: the program's name,
    // the arguments before "--" that are no parameter of the library, and
    // "--" with every argument after it, as given. Set when the run is
    // assembled (framework::init reads the parameters); argv[argc] is null.
    static int argc;
    static char** argv;

protected:
    friend class framework_impl;
    virtual ~test_suite() {}

private:
    std::vector<test_unit_id> m_members;
};

// Thrown by the framework's run after a critical error; every suite walk
// lets it pass after closing its suite.
struct ORVEX_TEST_API test_aborted {};

class ORVEX_TEST_API test_tree_visitor {
public:
    virtual void visit(test_case const&) {}
    virtual bool test_suite_start(test_suite const&) { return true; }
    virtual void test_suite_finish(test_suite const&) {}

protected:
    virtual ~test_tree_visitor() {}
};

// Counts every test case of the subtree it walks.
struct ORVEX_TEST_API test_case_counter : test_tree_visitor {
    test_case_counter() : m_count(0) {}
    void visit(test_case const&) override { ++m_count; }

    counter_t m_count;
};

ORVEX_TEST_API void traverse_test_tree(test_case const& tc, test_tree_visitor& V);
ORVEX_TEST_API void traverse_test_tree(test_suite const& suite, test_tree_visitor& V);
ORVEX_TEST_API void traverse_test_tree(test_unit_id id, test_tree_visitor& V);
ORVEX_TEST_API void traverse_test_tree(test_unit const& tu, test_tree_visitor& V);

namespace ut_detail {

// Drops a leading '&' so that ORVEX_TEST_CASE(&f) is named f.
std::string normalize_test_case_name(const_string name);

} // namespace ut_detail

ORVEX_TEST_API test_case* make_test_case(callback0<ut_detail::unused> const& test_func, const_string tc_name);

} // namespace unit_test
} // namespace orvex

#define ORVEX_TEST_CASE(test_function)                                                                                \
    ::orvex::unit_test::make_test_case(                                                                               \
        ::orvex::unit_test::callback0<::orvex::unit_test::ut_detail::unused>(test_function), #test_function)

#define ORVEX_TEST_SUITE(testsuite_name) (new ::orvex::unit_test::test_suite(testsuite_name))

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
