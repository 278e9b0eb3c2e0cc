// Test cases declared where they are written: suites, cases and fixture
// cases at namespace scope, collected before main and built into the master
// suite when the tree is made.
#ifndef ORVEX_TEST_TEST_REGISTRATION_HPP
#define ORVEX_TEST_TEST_REGISTRATION_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/declared_value.hpp>
#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/detail/type_traits.hpp>
#include <orvex/test/detail/unique_name.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring_fwd.hpp>
#include <orvex/test/utils/callback.hpp>

#include <cstddef>
#include <initializer_list>
#include <iosfwd>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Selects the placement form of new below.
struct placement {};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

// Construction at a given address without <new>: an allocation function of
// the library's own tag, which returns the address it is given.
inline void* operator new(std::size_t, ::orvex::unit_test::ut_detail::placement, void* where)
{
    return where;
}
// What a constructor that throws there calls: nothing to free.
inline void operator delete(void*, ::orvex::unit_test::ut_detail::placement, void*) noexcept
{}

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
// A suite ORVEX_SUITE_BEGIN opened.
struct opened_suite {
    declared_suite* suite;
};

// `name` is the source text of the macro's name: an identifier as it is,
// or one or more string literals, whose text is the name.
declared_suite* open_declared_suite(declared_suite* parent, char const* name,
                                    decorations const& decor = decorations());

struct case_declaration {
    case_declaration(declared_suite* parent, char const* name, void (*body)(),
                     decorations const& decor = decorations());
};

// Where the cases of a typed or data-driven declaration go when the tree is
// made; each is named after the declaration: "name<int>" for the type of
// that source text, "name[3]" for a row without a name member, "name[text]"
// for one with.
class case_sink {
public:
    virtual void add_typed(std::size_t type_index, std::size_t type_count, callback0<unused> const& body) = 0;
    virtual void add_row(std::size_t row_index, callback0<unused> const& body) = 0;
    virtual void add_named_row(char const* row_name, std::size_t length, callback0<unused> const& body) = 0;

protected:
    case_sink() = default;
    case_sink(case_sink const&) = default;
    case_sink& operator=(case_sink const&) = default;
    virtual ~case_sink() = default;
};

// A declaration that makes its cases when the tree is made. `detail` is the
// source text of the type list of a typed declaration.
struct generated_declaration {
    generated_declaration(declared_suite* parent, char const* name, char const* detail, void (*make)(case_sink&),
                          decorations const& decor = decorations());
};

template<typename Invoker, typename... Types>
struct typed_cases {
    static void make(case_sink& sink)
    {
        // One case per type, in the order of the list.
        std::size_t index = 0;
        (add_one(sink, index++, callback0<unused>(&Invoker::template run<Types>)), ...);
    }

private:
    static void add_one(case_sink& sink, std::size_t index, callback0<unused> const& body)
    {
        sink.add_typed(index, sizeof...(Types), body);
    }
};

// The rows of a braced list, copied: made once and kept for the run, so it
// is neither copied nor moved (it is returned as a prvalue only).
template<typename Row>
class row_list {
public:
    explicit row_list(std::initializer_list<Row> rows)
        : m_rows(static_cast<Row*>(::operator new(sizeof(Row) * rows.size()))), m_size(0)
    {
        try {
            for(Row const& row : rows) {
                ::new(placement(), static_cast<void*>(m_rows + m_size)) Row(row);
                ++m_size;
            }
        } catch(...) {
            destroy();
            throw;
        }
    }
    ~row_list() { destroy(); }
    row_list(row_list const&) = delete;
    row_list& operator=(row_list const&) = delete;

    Row const* begin() const { return m_rows; }
    Row const* end() const { return m_rows + m_size; }

private:
    void destroy()
    {
        while(m_size > 0)
            m_rows[--m_size].~Row();
        ::operator delete(m_rows);
    }

    Row* m_rows;
    std::size_t m_size;
};

// The rows of a data-driven case: a container as it is, a braced list as a
// row_list.
template<typename Row>
inline row_list<Row> as_rows(std::initializer_list<Row> rows)
{
    return row_list<Row>(rows);
}
template<typename Rows>
inline Rows as_rows(Rows const& rows)
{
    return rows;
}

template<typename Rows>
struct row_of {
    typedef typename traits::decay<decltype(*test_tools::tt_detail::declared_value<Rows const&>().begin())>::type type;
};

// A row's name member: a C string, or a string with data() and size().
inline void name_text(char const* name, char const*& text, std::size_t& length)
{
    text = name;
    length = name ? __builtin_strlen(name) : 0;
}
template<typename Name>
inline auto name_text(Name const& name, char const*& text, std::size_t& length)
    -> decltype(void(static_cast<char const*>(name.data())), void(static_cast<std::size_t>(name.size())))
{
    text = name.data();
    length = name.size();
}

template<typename Row, typename = void>
struct has_name_member : traits::false_type {};
template<typename Row>
struct has_name_member<Row, decltype(name_text(test_tools::tt_detail::declared_value<Row const&>().name,
                                               test_tools::tt_detail::declared_value<char const*&>(),
                                               test_tools::tt_detail::declared_value<std::size_t&>()))>
    : traits::true_type {};

template<typename Row>
struct row_invoker {
    void operator()() const { m_body(*m_row); }
    void (*m_body)(Row const&);
    Row const* m_row;
};

// The rows are computed once, when the tree is made, and kept for the run.
template<typename Rows, Rows (*rows)(), void (*body)(typename row_of<Rows>::type const&)>
struct data_cases {
    static void make(case_sink& sink)
    {
        typedef typename row_of<Rows>::type row_type;
        static Rows const table = rows();
        std::size_t index = 0;
        for(row_type const& row : table) {
            callback0<unused> const invoke(row_invoker<row_type>{body, &row});
            if constexpr(has_name_member<row_type>::value) {
                char const* name = nullptr;
                std::size_t length = 0;
                name_text(row.name, name, length);
                sink.add_named_row(name, length, invoke);
            } else
                sink.add_row(index, invoke);
            ++index;
        }
    }
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

// The suite that declarations at global or user namespace scope go into:
// the master suite. Each ORVEX_SUITE_BEGIN hides it with its own.
[[maybe_unused]] static inline ::orvex::unit_test::ut_detail::declared_suite* orvex_tt_current_suite()
{
    return nullptr;
}

// Declarations are named by a unique identifier of their own (see
// unique_name.hpp), so that a name may be any text: an identifier or string
// literals.

#define ORVEX_TT_DECLARE_CASE(id, name_text, invoker, decor)                                                          \
    ORVEX_TT_DESIGN_WARNINGS_OFF                                                                                      \
    static ::orvex::unit_test::ut_detail::case_declaration const ORVEX_TT_CAT(id, _declaration)(                      \
        orvex_tt_current_suite(), name_text, &invoker, decor);                                                        \
    ORVEX_TT_DESIGN_WARNINGS_ON                                                                                       \
    static_assert(true, "")

// ORVEX_TEST(name) { body }: a test case of the enclosing suite; the name
// is an identifier or a string literal ("Basic options").
#define ORVEX_TT_TEST(id, name_text, decor)                                                                           \
    static void ORVEX_TT_CAT(id, _body)();                                                                            \
    ORVEX_TT_DECLARE_CASE(id, name_text, ORVEX_TT_CAT(id, _body), decor);                                             \
    static void ORVEX_TT_CAT(id, _body)()
#define ORVEX_TEST_WITH(name, decor) ORVEX_TT_TEST(ORVEX_TT_UNIQUE(orvex_tt_case_), #name, decor)

#define ORVEX_TEST(name) ORVEX_TEST_WITH(name, ::orvex::unit_test::decorations())

// ORVEX_FIXTURE_TEST(name, Fixture) { body }: the body is a member of a
// class derived from Fixture, run in a fresh object made for this case.
#define ORVEX_TT_FIXTURE_TEST(id, name_text, fixture, decor)                                                          \
    namespace {                                                                                                       \
    struct ORVEX_TT_CAT(id, _fixture) : public fixture {                                                              \
        void orvex_tt_test_body();                                                                                    \
    };                                                                                                                \
    }                                                                                                                 \
    static void ORVEX_TT_CAT(id, _invoke)()                                                                           \
    {                                                                                                                 \
        ORVEX_TT_CAT(id, _fixture) orvex_tt_fixture;                                                                  \
        orvex_tt_fixture.orvex_tt_test_body();                                                                        \
    }                                                                                                                 \
    ORVEX_TT_DECLARE_CASE(id, name_text, ORVEX_TT_CAT(id, _invoke), decor);                                           \
    void ORVEX_TT_CAT(id, _fixture)::orvex_tt_test_body()
#define ORVEX_FIXTURE_TEST_WITH(name, fixture, decor)                                                                 \
    ORVEX_TT_FIXTURE_TEST(ORVEX_TT_UNIQUE(orvex_tt_case_), #name, fixture, decor)

#define ORVEX_FIXTURE_TEST(name, fixture) ORVEX_FIXTURE_TEST_WITH(name, fixture, ::orvex::unit_test::decorations())

// ORVEX_TEMPLATE_TEST(name, T, int, long) { body }: one case per type of
// the list, named "name<int>", "name<long>"; the body sees the type as T.
#define ORVEX_TT_TEMPLATE_TEST(id, name_text, types_text, decor, T, ...)                                              \
    namespace {                                                                                                       \
    struct ORVEX_TT_CAT(id, _invoker) {                                                                               \
        template<typename T>                                                                                          \
        static void run();                                                                                            \
    };                                                                                                                \
    }                                                                                                                 \
    ORVEX_TT_DESIGN_WARNINGS_OFF                                                                                      \
    static ::orvex::unit_test::ut_detail::generated_declaration const ORVEX_TT_CAT(id, _declaration)(                 \
        orvex_tt_current_suite(), name_text, types_text,                                                              \
        &::orvex::unit_test::ut_detail::typed_cases<ORVEX_TT_CAT(id, _invoker), __VA_ARGS__>::make, decor);           \
    ORVEX_TT_DESIGN_WARNINGS_ON                                                                                       \
    template<typename T>                                                                                              \
    void ORVEX_TT_CAT(id, _invoker)::run()
#define ORVEX_TEMPLATE_TEST_WITH(name, decor, T, ...)                                                                 \
    ORVEX_TT_TEMPLATE_TEST(ORVEX_TT_UNIQUE(orvex_tt_case_), #name, #__VA_ARGS__, decor, T, __VA_ARGS__)
#define ORVEX_TEMPLATE_TEST(name, T, ...)                                                                             \
    ORVEX_TEMPLATE_TEST_WITH(name, ::orvex::unit_test::decorations(), T, __VA_ARGS__)

// ORVEX_DATA_TEST(name, row, rows) { body }: one case per element of rows
// (a container, or a braced list of values of one type), which the body
// sees as `row`. The rows are computed when the tree is made.
#define ORVEX_TT_DATA_TEST(id, name_text, decor, row, ...)                                                            \
    static auto ORVEX_TT_CAT(id, _rows)()                                                                             \
    {                                                                                                                 \
        return ::orvex::unit_test::ut_detail::as_rows(__VA_ARGS__);                                                   \
    }                                                                                                                 \
    typedef ::orvex::unit_test::ut_detail::row_of<decltype(ORVEX_TT_CAT(id, _rows)())>::type ORVEX_TT_CAT(id, _row);  \
    static void ORVEX_TT_CAT(id, _body)(ORVEX_TT_CAT(id, _row) const&);                                               \
    ORVEX_TT_DESIGN_WARNINGS_OFF                                                                                      \
    static ::orvex::unit_test::ut_detail::generated_declaration const ORVEX_TT_CAT(id, _declaration)(                 \
        orvex_tt_current_suite(), name_text, "",                                                                      \
        &::orvex::unit_test::ut_detail::data_cases<decltype(ORVEX_TT_CAT(id, _rows)()), &ORVEX_TT_CAT(id, _rows),     \
                                                   &ORVEX_TT_CAT(id, _body)>::make,                                   \
        decor);                                                                                                       \
    ORVEX_TT_DESIGN_WARNINGS_ON                                                                                       \
    static void ORVEX_TT_CAT(id, _body)(ORVEX_TT_CAT(id, _row) const& row)
#define ORVEX_DATA_TEST_WITH(name, decor, row, ...)                                                                   \
    ORVEX_TT_DATA_TEST(ORVEX_TT_UNIQUE(orvex_tt_case_), #name, decor, row, __VA_ARGS__)
#define ORVEX_DATA_TEST(name, row, ...) ORVEX_DATA_TEST_WITH(name, ::orvex::unit_test::decorations(), row, __VA_ARGS__)

// Suites group the declarations between ORVEX_SUITE_BEGIN(name) and
// ORVEX_SUITE_END(); they nest, and reopen any number of times, in one
// translation unit or several: the same name under the same parent is the
// same suite. The name is an identifier or a string literal ("default").
// The declarations of one opening are in a namespace of their own, so
// helpers declared there are seen by the cases of that opening.
// ORVEX_SUITE_BEGIN_WITH(name, decor) gives the suite labels, disabled() or
// dependencies; each opening adds its own.
// The suite is held in a const object and the function is written with a
// trailing return type, so that neither reads as the user's global state
// or style to a linter.
#define ORVEX_TT_SUITE_BEGIN(id, name_text, decor)                                                                    \
    namespace id {                                                                                                    \
    ORVEX_TT_DESIGN_WARNINGS_OFF                                                                                      \
    static ::orvex::unit_test::ut_detail::opened_suite const orvex_tt_suite                                           \
        = {::orvex::unit_test::ut_detail::open_declared_suite(orvex_tt_current_suite(), name_text, decor)};           \
    ORVEX_TT_DESIGN_WARNINGS_ON                                                                                       \
    [[maybe_unused]] static inline auto orvex_tt_current_suite() -> ::orvex::unit_test::ut_detail::declared_suite*    \
    {                                                                                                                 \
        return orvex_tt_suite.suite;                                                                                  \
    }
#define ORVEX_SUITE_BEGIN_WITH(name, decor) ORVEX_TT_SUITE_BEGIN(ORVEX_TT_UNIQUE(orvex_tt_suite_), #name, decor)
#define ORVEX_SUITE_BEGIN(name) ORVEX_SUITE_BEGIN_WITH(name, ::orvex::unit_test::decorations())

#define ORVEX_SUITE_END() }

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
