// Test cases declared where they are written: suites, cases and fixture
// cases at namespace scope, collected before main and built into the master
// suite when the tree is made.
#ifndef ORVEX_TEST_TEST_REGISTRATION_HPP
#define ORVEX_TEST_TEST_REGISTRATION_HPP

#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring_fwd.hpp>

#include <iosfwd>

namespace orvex {
namespace unit_test {

class test_suite;

// A tree builder receives the master suite while the tree is made and adds
// units to it. Builders run in registration order, after the master suite
// (and the test_main case, when the program defines test_main) exist.
typedef void (*tree_builder)(test_suite& master);

void register_tree_builder(tree_builder builder);

// Runs every registered builder on the master suite; called once by
// init_unit_test_suite.
void run_tree_builders(test_suite& master);

// What a declared test case is given besides its body.
struct decorations {
    decorations() : m_expected_failures(0), m_timeout(0), m_disabled(false), m_texts(nullptr) {}
    decorations(decorations const& other);
    decorations& operator=(decorations const& other);
    ~decorations();

    // Dependencies (paths such as "suite/case" below the master suite) and
    // labels, kept by the library so that this header needs no strings.
    struct text_lists;

    counter_t m_expected_failures;
    unsigned m_timeout; // seconds; 0 means none
    bool m_disabled;
    text_lists* m_texts; // null while there are none
};

decorations expected_failures(counter_t count);
decorations timeout(unsigned seconds);
// A unit named by its path below the master suite: names joined by '/'.
decorations depends_on(char const* path);
decorations depends_on(const_string path);
template<typename Traits, typename Allocator>
inline decorations depends_on(std::basic_string<char, Traits, Allocator> const& path)
{
    return depends_on(path.c_str());
}

// A label, for the filter term @LABEL; a suite's units carry its labels.
decorations label(char const* name);
decorations label(const_string name);
template<typename Traits, typename Allocator>
inline decorations label(std::basic_string<char, Traits, Allocator> const& name)
{
    return label(name.c_str());
}
// The unit runs only when a filter names it (docs/guide/selecting.md).
decorations disabled();

// Combines decorations: counts and limits of the right side win where set,
// dependencies and labels add up, disabled stays.
decorations operator*(decorations lhs, decorations const& rhs);

namespace ut_detail {

// A suite declared with ORVEX_SUITE_BEGIN; the same name under the same
// parent is the same suite, in every translation unit.
class declared_suite;

declared_suite* open_declared_suite(declared_suite* parent, char const* name, decorations const& decor = decorations());

struct case_declaration {
    case_declaration(declared_suite* parent, char const* name, void (*body)(),
                     decorations const& decor = decorations());
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

// The suite that declarations at global or user namespace scope go into:
// the master suite. Each ORVEX_SUITE_BEGIN hides it with its own.
static inline ::orvex::unit_test::ut_detail::declared_suite* orvex_tt_current_suite()
{
    return nullptr;
}

#define ORVEX_TT_DECLARE_CASE(name, invoker, decor)                                                                 \
    static ::orvex::unit_test::ut_detail::case_declaration const orvex_tt_##name##_declaration(                      \
        orvex_tt_current_suite(), #name, &invoker, decor)

// ORVEX_TEST(name) { body }: a test case of the enclosing suite.
#define ORVEX_TEST_WITH(name, decor)                                                                                 \
    static void orvex_tt_##name##_body();                                                                             \
    ORVEX_TT_DECLARE_CASE(name, orvex_tt_##name##_body, decor);                                                      \
    static void orvex_tt_##name##_body()

#define ORVEX_TEST(name) ORVEX_TEST_WITH(name, ::orvex::unit_test::decorations())

// ORVEX_FIXTURE_TEST(name, Fixture) { body }: the body is a member of a
// class derived from Fixture, run in a fresh object made for this case.
#define ORVEX_FIXTURE_TEST_WITH(name, fixture, decor)                                                                \
    namespace {                                                                                                       \
    struct orvex_tt_##name##_fixture : public fixture {                                                               \
        void orvex_tt_test_body();                                                                                    \
    };                                                                                                                \
    }                                                                                                                 \
    static void orvex_tt_##name##_invoke()                                                                            \
    {                                                                                                                 \
        orvex_tt_##name##_fixture orvex_tt_fixture;                                                                   \
        orvex_tt_fixture.orvex_tt_test_body();                                                                        \
    }                                                                                                                 \
    ORVEX_TT_DECLARE_CASE(name, orvex_tt_##name##_invoke, decor);                                                    \
    void orvex_tt_##name##_fixture::orvex_tt_test_body()

#define ORVEX_FIXTURE_TEST(name, fixture) ORVEX_FIXTURE_TEST_WITH(name, fixture, ::orvex::unit_test::decorations())

// Suites group the declarations between ORVEX_SUITE_BEGIN(name) and
// ORVEX_SUITE_END(); they nest, and reopen across translation units: the
// same name under the same parent is the same suite. Within one translation
// unit a suite is opened once. A suite is a C++ namespace of that name, so
// its name is an identifier. ORVEX_SUITE_BEGIN_WITH(name, decor) gives the
// suite labels, disabled() or dependencies; each opening adds its own.
#define ORVEX_SUITE_BEGIN(name) ORVEX_SUITE_BEGIN_WITH(name, ::orvex::unit_test::decorations())

#define ORVEX_SUITE_BEGIN_WITH(name, decor)                                                                          \
    namespace name {                                                                                                  \
    static ::orvex::unit_test::ut_detail::declared_suite* const orvex_tt_suite                                        \
        = ::orvex::unit_test::ut_detail::open_declared_suite(orvex_tt_current_suite(), #name, decor);                 \
    static inline ::orvex::unit_test::ut_detail::declared_suite* orvex_tt_current_suite()                            \
    {                                                                                                                 \
        return orvex_tt_suite;                                                                                        \
    }

#define ORVEX_SUITE_END() }

#endif
