// Test cases declared where they are written: suites, cases and fixture
// cases at namespace scope, collected before main and built into the master
// suite when the tree is made.
#ifndef ORVEX_TEST_TEST_REGISTRATION_HPP
#define ORVEX_TEST_TEST_REGISTRATION_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/declared_value.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/fixture_hooks.hpp>
#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/detail/message_builder.hpp>
#include <orvex/test/detail/test_context.hpp>
#include <orvex/test/detail/type_traits.hpp>
#include <orvex/test/detail/unique_name.hpp>
#include <orvex/test/detail/value_printers.hpp>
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

ORVEX_TEST_API void register_tree_builder(tree_builder builder);

// Runs every registered builder on the master suite; called once by
// init_unit_test_suite.
ORVEX_TEST_API void run_tree_builders(test_suite& master);

// What a declared test case is given besides its body.
struct ORVEX_TEST_API decorations {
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

ORVEX_TEST_API decorations expected_failures(counter_t count);
ORVEX_TEST_API decorations timeout(unsigned seconds);
// A unit named by its path below the master suite: names joined by '/'.
ORVEX_TEST_API decorations depends_on(char const* path);
ORVEX_TEST_API decorations depends_on(const_string path);
template<typename Traits, typename Allocator>
inline decorations depends_on(std::basic_string<char, Traits, Allocator> const& path)
{
    return depends_on(path.c_str());
}

// A label, for the filter term @LABEL; a suite's units carry its labels.
ORVEX_TEST_API decorations label(char const* name);
ORVEX_TEST_API decorations label(const_string name);
template<typename Traits, typename Allocator>
inline decorations label(std::basic_string<char, Traits, Allocator> const& name)
{
    return label(name.c_str());
}
// The unit runs only when a filter names it (docs/guide/selecting.md).
ORVEX_TEST_API decorations disabled();

// Combines decorations: counts and limits of the right side win where set,
// dependencies and labels add up, disabled stays.
ORVEX_TEST_API decorations operator*(decorations lhs, decorations const& rhs);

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
ORVEX_TEST_API declared_suite* open_declared_suite(declared_suite* parent, char const* name,
                                                   decorations const& decor = decorations());

// `file` and `line` are where the declaration is written: a failure with no
// place of its own is reported there, and two cases of one name are
// refused naming both places.
struct ORVEX_TEST_API case_declaration {
    case_declaration(declared_suite* parent, char const* name, void (*body)(),
                     decorations const& decor = decorations());
    case_declaration(declared_suite* parent, char const* name, void (*body)(), decorations const& decor,
                     char const* file, std::size_t line);
};

// One case a declaration makes. Its name is `m_case_name` (the
// declaration's own when null) followed by "<type>" (the type of index
// `m_index` in `m_types_text`, the source text of a list of `m_count`
// types; the declaration's list when null), by "[row name]" or by
// "[index]". `m_file`/`m_line` are where the case is written (none when
// null).
struct generated_case {
    enum kind { typed, row, named_row };
    kind m_kind;
    char const* m_case_name;
    char const* m_types_text;
    std::size_t m_index;
    std::size_t m_count;
    char const* m_row_name;
    std::size_t m_row_name_length;
    char const* m_file;
    std::size_t m_line;
};

// A generated_case of that kind, name, list of types and place; its index,
// count and row name are filled in as the cases are made.
inline generated_case case_named(generated_case::kind kind, char const* case_name, char const* types_text,
                                 char const* file, std::size_t line)
{
    return generated_case{kind, case_name, types_text, 0, 0, nullptr, 0, file, line};
}

// Where the cases of a typed or data-driven declaration go when the tree is
// made; each is named after the declaration: "name<int>" for the type of
// that source text, "name[3]" for a row without a name member, "name[text]"
// for one with.
class case_sink {
public:
    virtual void add_typed(std::size_t type_index, std::size_t type_count, callback0<unused> const& body) = 0;
    virtual void add_row(std::size_t row_index, callback0<unused> const& body) = 0;
    virtual void add_named_row(char const* row_name, std::size_t length, callback0<unused> const& body) = 0;
    // The general form, which the others are: `c` says what the case's name
    // is made of.
    virtual void add(generated_case const& c, callback0<unused> const& body) = 0;

protected:
    case_sink() = default;
    case_sink(case_sink const&) = default;
    case_sink& operator=(case_sink const&) = default;
    virtual ~case_sink() = default;
};

// A declaration that makes its cases when the tree is made. `detail` is the
// source text of the type list of a typed declaration.
struct ORVEX_TEST_API generated_declaration {
    generated_declaration(declared_suite* parent, char const* name, char const* detail, void (*make)(case_sink&),
                          decorations const& decor = decorations());
    generated_declaration(declared_suite* parent, char const* name, char const* detail, void (*make)(case_sink&),
                          decorations const& decor, char const* file, std::size_t line);
};

// An instance of a suite declared once (ORVEX_TEMPLATE_SUITE,
// ORVEX_DATA_SUITE): a suite called `name` whose cases `make` adds, each
// named after its own case declaration; `detail` is the source text of the
// instance's list of types.
struct ORVEX_TEST_API suite_instance_declaration {
    suite_instance_declaration(declared_suite* parent, char const* name, char const* detail, void (*make)(case_sink&),
                               decorations const& decor, char const* file, std::size_t line);
};

// A list of types named once for several typed declarations
// (ORVEX_TYPE_LIST); a typed declaration given one such name makes a case
// for each of its types.
template<typename... Types>
struct type_list {};

template<typename T>
struct void_of {
    typedef void type;
};

// The types of a typed declaration: those written, or those of the one
// named list written, and their source text (null: the declaration's own).
template<typename... Types>
struct listed_types {
    typedef type_list<Types...> types;
    static char const* text() { return nullptr; }
};
template<typename List, typename = void>
struct named_list_types {
    typedef type_list<List> types;
    static char const* text() { return nullptr; }
};
template<typename List>
struct named_list_types<List, typename void_of<typename List::orvex_tt_types>::type> {
    typedef typename List::orvex_tt_types types;
    static char const* text() { return List::orvex_tt_types_text(); }
};
template<typename Type>
struct listed_types<Type> : named_list_types<Type> {};

inline void add_next_typed_case(case_sink& sink, generated_case& c, callback0<unused> const& body)
{
    sink.add(c, body);
    ++c.m_index;
}

// Adds one case per type, in the order of the list; `c` names them.
template<typename Invoker, typename... Types>
inline void add_typed_cases(case_sink& sink, generated_case c, type_list<Types...>)
{
    c.m_kind = generated_case::typed;
    c.m_count = sizeof...(Types);
    c.m_index = 0;
    (add_next_typed_case(sink, c, callback0<unused>(&Invoker::template run<Types>)), ...);
}

template<typename Invoker, typename... Types>
struct typed_cases {
    static void make(case_sink& sink)
    {
        typedef listed_types<Types...> listed;
        add_typed_cases<Invoker>(sink, case_named(generated_case::typed, nullptr, listed::text(), nullptr, 0),
                                 typename listed::types());
    }
};

// The fixture of a typed case is a class F, or a class template F
// instantiated with the case's type. A case derives from both parts below,
// one of them empty: the class part does not depend on the type, so that the
// body reaches a class fixture's members by their names alone.
template<typename F>
struct fixture_is {
    typedef F type;
};
struct no_class_fixture {};
template<typename F>
fixture_is<F> class_fixture_of(int);
template<template<typename...> class F>
fixture_is<no_class_fixture> class_fixture_of(int);

struct no_template_fixture {
    template<typename T>
    struct apply {};
};
template<template<typename...> class F>
struct template_fixture {
    template<typename T>
    using apply = F<T>;
};
template<typename F>
no_template_fixture template_fixture_of(int);
template<template<typename...> class F>
template_fixture<F> template_fixture_of(int);

// Runs a case's body as a member of a fresh object of its fixture class,
// between its setup() and teardown(): every fixture case, of any form, is
// run here.
template<typename Case, typename... Arguments>
inline void run_fixture_case(Arguments const&... arguments)
{
    Case fixture;
    run_fixture_body(fixture, arguments...);
}

// The invoker of the typed fixture cases Case<T>.
template<template<typename> class Case>
struct fixture_invoker {
    template<typename T>
    static void run()
    {
        run_fixture_case<Case<T>>();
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

// Writes a row's name (its `name` member) into a failure's context.
ORVEX_TEST_API void write_row_name(test_tools::tt_detail::message_builder& out, char const* name, std::size_t length);

// The context of every failure of a data-driven case: "row " and the row's
// name member, or its printed value.
template<typename Row>
struct row_context {
    void operator()(test_tools::tt_detail::message_builder& out) const
    {
        out.ref() << "row ";
        if constexpr(has_name_member<Row>::value) {
            char const* name = nullptr;
            std::size_t length = 0;
            name_text(m_row->name, name, length);
            write_row_name(out, name, length);
        } else
            test_tools::tt_detail::print_value(out.stream(), *m_row);
    }
    Row const* m_row;
};

template<typename Row, typename Parameter>
struct row_invoker {
    void operator()() const
    {
        row_context<Row> const writer{m_row};
        test_tools::tt_detail::context_frame const frame(writer);
        m_body(*m_row);
    }
    void (*m_body)(Parameter const&);
    Row const* m_row;
};

// Adds one case per row of `table`, in its order; `c` names them.
template<typename Table, typename Parameter>
inline void add_row_cases(case_sink& sink, generated_case c, Table const& table, void (*body)(Parameter const&))
{
    typedef typename row_of<Table>::type row_type;
    c.m_index = 0;
    for(row_type const& row : table) {
        callback0<unused> const invoke(row_invoker<row_type, Parameter>{body, &row});
        c.m_kind = generated_case::row;
        if constexpr(has_name_member<row_type>::value) {
            c.m_kind = generated_case::named_row;
            name_text(row.name, c.m_row_name, c.m_row_name_length);
        }
        sink.add(c, invoke);
        ++c.m_index;
    }
}

// The rows are computed once, when the tree is made, and kept for the run.
template<typename Rows, Rows (*rows)(), void (*body)(typename row_of<Rows>::type const&)>
struct data_cases {
    static void make(case_sink& sink)
    {
        static Rows const table = rows();
        add_row_cases(sink, case_named(generated_case::row, nullptr, nullptr, nullptr, 0), table, body);
    }
};

// Suites declared once (ORVEX_TEMPLATE_SUITE, ORVEX_DATA_SUITE) count their
// cases as they are declared: each case declares the next overload of a
// counting function, and the overload for the highest rank seen so far
// gives the count. case_number<N> selects the case of that number.
template<unsigned N>
struct case_rank : case_rank<N - 1> {};
template<>
struct case_rank<0> {};
template<unsigned N>
struct case_number {
    static constexpr unsigned value = N;
};
// The most cases one suite declared once holds.
typedef case_rank<255> highest_case_rank;

// Adds cases I to N - 1 of the suite whose tag is Tag, each as the
// instance's `argument` (a list of types, or a table of rows) asks.
template<typename Tag, unsigned I, unsigned N>
struct suite_cases {
    template<typename Argument>
    static void add(case_sink& sink, Argument const& argument)
    {
        if constexpr(I < N) {
            orvex_tt_add_case(Tag(), case_number<I>(), sink, argument);
            suite_cases<Tag, I + 1, N>::add(sink, argument);
        }
    }
};

// An instance of a typed suite: its cases for each of the types.
template<typename Tag, unsigned N, typename... Types>
struct typed_suite_instance {
    static void make(case_sink& sink) { suite_cases<Tag, 0, N>::add(sink, listed_types<Types...>()); }
};

// An instance of a data suite: its cases for each row, computed once.
template<typename Tag, unsigned N, typename Rows, Rows (*rows)()>
struct data_suite_instance {
    static void make(case_sink& sink)
    {
        static Rows const table = rows();
        suite_cases<Tag, 0, N>::add(sink, table);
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
        orvex_tt_current_suite(), name_text, &invoker, decor, __FILE__, __LINE__);                                    \
    ORVEX_TT_DESIGN_WARNINGS_ON                                                                                       \
    static_assert(true, "")

#define ORVEX_TT_DECLARE_GENERATED(id, name_text, detail_text, make, decor)                                           \
    ORVEX_TT_DESIGN_WARNINGS_OFF                                                                                      \
    static ::orvex::unit_test::ut_detail::generated_declaration const ORVEX_TT_CAT(id, _declaration)(                 \
        orvex_tt_current_suite(), name_text, detail_text, &make, decor, __FILE__, __LINE__);                          \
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
// class derived from Fixture, run in a fresh object made for this case,
// between the fixture's setup() and teardown() members when it has them.
#define ORVEX_TT_FIXTURE_TEST(id, name_text, fixture, decor)                                                          \
    namespace {                                                                                                       \
    struct ORVEX_TT_CAT(id, _fixture) : public fixture {                                                              \
        void orvex_tt_test_body();                                                                                    \
    };                                                                                                                \
    }                                                                                                                 \
    static void ORVEX_TT_CAT(id, _invoke)()                                                                           \
    {                                                                                                                 \
        ::orvex::unit_test::ut_detail::run_fixture_case<ORVEX_TT_CAT(id, _fixture)>();                                \
    }                                                                                                                 \
    ORVEX_TT_DECLARE_CASE(id, name_text, ORVEX_TT_CAT(id, _invoke), decor);                                           \
    void ORVEX_TT_CAT(id, _fixture)::orvex_tt_test_body()
#define ORVEX_FIXTURE_TEST_WITH(name, fixture, decor)                                                                 \
    ORVEX_TT_FIXTURE_TEST(ORVEX_TT_UNIQUE(orvex_tt_case_), #name, fixture, decor)

#define ORVEX_FIXTURE_TEST(name, fixture) ORVEX_FIXTURE_TEST_WITH(name, fixture, ::orvex::unit_test::decorations())

// ORVEX_TYPE_LIST(name, int, long): a list of types named once, which any
// typed declaration takes in place of the types themselves; its cases are
// named after the types ("sizes<int>").
#define ORVEX_TYPE_LIST(name, ...)                                                                                    \
    struct name {                                                                                                     \
        typedef ::orvex::unit_test::ut_detail::type_list<__VA_ARGS__> orvex_tt_types;                                 \
        static char const* orvex_tt_types_text() { return #__VA_ARGS__; }                                             \
    }

// ORVEX_TEMPLATE_TEST(name, T, int, long) { body }: one case per type of
// the list, named "name<int>", "name<long>"; the body sees the type as T.
#define ORVEX_TT_DECLARE_TYPED(id, name_text, types_text, invoker, decor, ...)                                        \
    ORVEX_TT_DECLARE_GENERATED(id, name_text, types_text,                                                             \
                               (::orvex::unit_test::ut_detail::typed_cases<invoker, __VA_ARGS__>::make), decor)
#define ORVEX_TT_TEMPLATE_TEST(id, name_text, types_text, decor, T, ...)                                              \
    namespace {                                                                                                       \
    struct ORVEX_TT_CAT(id, _invoker) {                                                                               \
        template<typename T>                                                                                          \
        static void run();                                                                                            \
    };                                                                                                                \
    }                                                                                                                 \
    ORVEX_TT_DECLARE_TYPED(id, name_text, types_text, ORVEX_TT_CAT(id, _invoker), decor, __VA_ARGS__);                \
    template<typename T>                                                                                              \
    void ORVEX_TT_CAT(id, _invoker)::run()
#define ORVEX_TEMPLATE_TEST_WITH(name, decor, T, ...)                                                                 \
    ORVEX_TT_TEMPLATE_TEST(ORVEX_TT_UNIQUE(orvex_tt_case_), #name, #__VA_ARGS__, decor, T, __VA_ARGS__)
#define ORVEX_TEMPLATE_TEST(name, T, ...)                                                                             \
    ORVEX_TEMPLATE_TEST_WITH(name, ::orvex::unit_test::decorations(), T, __VA_ARGS__)

// The bases of a typed case with fixture F and type T.
// clang-format off
#define ORVEX_TT_FIXTURE_BASES(F, T)                                                                                  \
    public decltype(::orvex::unit_test::ut_detail::class_fixture_of<F>(0))::type,                                     \
    public decltype(::orvex::unit_test::ut_detail::template_fixture_of<F>(0))::template apply<T>
// clang-format on

// ORVEX_TEMPLATE_FIXTURE_TEST(name, F, T, int, long) { body }: as
// ORVEX_TEMPLATE_TEST, the body a member of a class derived from F (a
// class, or a class template instantiated with T), run in a fresh object.
// Members of a fixture F<T> are reached as this->member, as in any class
// template with a dependent base.
#define ORVEX_TT_TEMPLATE_FIXTURE_TEST(id, name_text, types_text, fixture, decor, T, ...)                             \
    namespace {                                                                                                       \
    template<typename T>                                                                                              \
    struct ORVEX_TT_CAT(id, _fixture) : ORVEX_TT_FIXTURE_BASES(fixture, T) {                                          \
        void orvex_tt_test_body();                                                                                    \
    };                                                                                                                \
    }                                                                                                                 \
    ORVEX_TT_DECLARE_TYPED(id, name_text, types_text,                                                                 \
                           ::orvex::unit_test::ut_detail::fixture_invoker<ORVEX_TT_CAT(id, _fixture)>, decor,         \
                           __VA_ARGS__);                                                                              \
    template<typename T>                                                                                              \
    void ORVEX_TT_CAT(id, _fixture)<T>::orvex_tt_test_body()
#define ORVEX_TEMPLATE_FIXTURE_TEST_WITH(name, fixture, decor, T, ...)                                                \
    ORVEX_TT_TEMPLATE_FIXTURE_TEST(ORVEX_TT_UNIQUE(orvex_tt_case_), #name, #__VA_ARGS__, fixture, decor, T,           \
                                   __VA_ARGS__)
#define ORVEX_TEMPLATE_FIXTURE_TEST(name, fixture, T, ...)                                                            \
    ORVEX_TEMPLATE_FIXTURE_TEST_WITH(name, fixture, ::orvex::unit_test::decorations(), T, __VA_ARGS__)

// ORVEX_DATA_TEST(name, row, rows) { body }: one case per element of rows
// (a container, or a braced list of values of one type), which the body
// sees as `row`. The rows are computed when the tree is made. Every failure
// of a case names its row as context: "row " and the row's `name` member,
// or its printed value.
#define ORVEX_TT_DATA_ROWS(id, ...)                                                                                   \
    static auto ORVEX_TT_CAT(id, _rows)()                                                                             \
    {                                                                                                                 \
        return ::orvex::unit_test::ut_detail::as_rows(__VA_ARGS__);                                                   \
    }                                                                                                                 \
    typedef ::orvex::unit_test::ut_detail::row_of<decltype(ORVEX_TT_CAT(id, _rows)())>::type ORVEX_TT_CAT(id, _row)
#define ORVEX_TT_DECLARE_DATA(id, name_text, decor)                                                                   \
    ORVEX_TT_DECLARE_GENERATED(                                                                                       \
        id, name_text, "",                                                                                            \
        (::orvex::unit_test::ut_detail::data_cases<decltype(ORVEX_TT_CAT(id, _rows)()), &ORVEX_TT_CAT(id, _rows),     \
                                                   &ORVEX_TT_CAT(id, _body)>::make),                                  \
        decor)
#define ORVEX_TT_DATA_TEST(id, name_text, decor, row, ...)                                                            \
    ORVEX_TT_DATA_ROWS(id, __VA_ARGS__);                                                                              \
    static void ORVEX_TT_CAT(id, _body)(ORVEX_TT_CAT(id, _row) const&);                                               \
    ORVEX_TT_DECLARE_DATA(id, name_text, decor);                                                                      \
    static void ORVEX_TT_CAT(id, _body)(ORVEX_TT_CAT(id, _row) const& row)
#define ORVEX_DATA_TEST_WITH(name, decor, row, ...)                                                                   \
    ORVEX_TT_DATA_TEST(ORVEX_TT_UNIQUE(orvex_tt_case_), #name, decor, row, __VA_ARGS__)
#define ORVEX_DATA_TEST(name, row, ...) ORVEX_DATA_TEST_WITH(name, ::orvex::unit_test::decorations(), row, __VA_ARGS__)

// ORVEX_DATA_FIXTURE_TEST(name, F, row, rows) { body }: as ORVEX_DATA_TEST,
// the body a member of a class derived from F, run in a fresh object for
// each row.
#define ORVEX_TT_DATA_FIXTURE_TEST(id, name_text, fixture, decor, row, ...)                                           \
    ORVEX_TT_DATA_ROWS(id, __VA_ARGS__);                                                                              \
    namespace {                                                                                                       \
    struct ORVEX_TT_CAT(id, _fixture) : public fixture {                                                              \
        void orvex_tt_test_body(ORVEX_TT_CAT(id, _row) const& row);                                                   \
    };                                                                                                                \
    }                                                                                                                 \
    static void ORVEX_TT_CAT(id, _body)(ORVEX_TT_CAT(id, _row) const& orvex_tt_row)                                   \
    {                                                                                                                 \
        ::orvex::unit_test::ut_detail::run_fixture_case<ORVEX_TT_CAT(id, _fixture)>(orvex_tt_row);                    \
    }                                                                                                                 \
    ORVEX_TT_DECLARE_DATA(id, name_text, decor);                                                                      \
    void ORVEX_TT_CAT(id, _fixture)::orvex_tt_test_body(ORVEX_TT_CAT(id, _row) const& row)
#define ORVEX_DATA_FIXTURE_TEST_WITH(name, fixture, decor, row, ...)                                                  \
    ORVEX_TT_DATA_FIXTURE_TEST(ORVEX_TT_UNIQUE(orvex_tt_case_), #name, fixture, decor, row, __VA_ARGS__)
#define ORVEX_DATA_FIXTURE_TEST(name, fixture, row, ...)                                                              \
    ORVEX_DATA_FIXTURE_TEST_WITH(name, fixture, ::orvex::unit_test::decorations(), row, __VA_ARGS__)

// Suites of cases declared once, in a header say, and instantiated in any
// number of files under names of their own:
//
//   ORVEX_TEMPLATE_SUITE(stack_cases, stack_fixture);     (a header)
//   ORVEX_TEMPLATE_SUITE_TEST(stack_cases, starts_empty, T) { body }
//   ORVEX_INSTANTIATE_TEMPLATE_SUITE(small, stack_cases, int, short);
//
//   ORVEX_DATA_SUITE(parse_cases, parse_fixture, parse_row);
//   ORVEX_DATA_SUITE_TEST(parse_cases, round_trip, row) { body }
//   ORVEX_INSTANTIATE_DATA_SUITE(decimal, parse_cases, rows);
//
// The suite's name is a namespace of the program's own. An instance is a
// suite called `name` in the enclosing suite, holding every case of the
// suite declared up to the instance, in order, each once per type
// ("starts_empty<int>") or row ("round_trip[0]", "round_trip[name]"). The
// body is a member of a class derived from the fixture (for a typed suite
// a class, or a class template instantiated with T); a data suite's rows
// are of the row type it declares. Cases are named by identifiers, at most
// one declaration a line.
#define ORVEX_TT_SUITE_CASE_NUMBER(id) ORVEX_TT_CAT(id, _number)
#define ORVEX_TT_COUNT_SUITE_CASE(id)                                                                                 \
    constexpr unsigned ORVEX_TT_SUITE_CASE_NUMBER(id)                                                                 \
        = decltype(orvex_tt_case_count(::orvex::unit_test::ut_detail::highest_case_rank()))::value;                   \
    ::orvex::unit_test::ut_detail::case_number<ORVEX_TT_SUITE_CASE_NUMBER(id) + 1> orvex_tt_case_count(               \
        ::orvex::unit_test::ut_detail::case_rank<ORVEX_TT_SUITE_CASE_NUMBER(id) + 1>)
#define ORVEX_TT_SUITE_DECLARATION(suite, fixture)                                                                    \
    namespace suite {                                                                                                 \
    struct orvex_tt_tag {};                                                                                           \
    ::orvex::unit_test::ut_detail::case_number<0> orvex_tt_case_count(::orvex::unit_test::ut_detail::case_rank<0>);   \
    typedef fixture orvex_tt_fixture;                                                                                 \
    template<unsigned N, typename orvex_tt_type>                                                                      \
    struct orvex_tt_case;                                                                                             \
    template<unsigned N>                                                                                              \
    struct orvex_tt_invoker {                                                                                         \
        template<typename orvex_tt_type>                                                                              \
        static void run()                                                                                             \
        {                                                                                                             \
            ::orvex::unit_test::ut_detail::run_fixture_case<orvex_tt_case<N, orvex_tt_type>>();                       \
        }                                                                                                             \
    };                                                                                                                \
    }                                                                                                                 \
    static_assert(true, "")
#define ORVEX_TEMPLATE_SUITE(suite, fixture)                                                                          \
    ORVEX_TT_SUITE_DECLARATION(suite, ::orvex::unit_test::ut_detail::no_class_fixture);                               \
    namespace suite {                                                                                                 \
    typedef decltype(::orvex::unit_test::ut_detail::class_fixture_of<fixture>(0))::type orvex_tt_class_fixture;       \
    typedef decltype(::orvex::unit_test::ut_detail::template_fixture_of<fixture>(0)) orvex_tt_template_fixture;       \
    }                                                                                                                 \
    static_assert(true, "")
#define ORVEX_TT_TEMPLATE_SUITE_TEST(id, suite, name, T)                                                              \
    namespace suite {                                                                                                 \
    ORVEX_TT_COUNT_SUITE_CASE(id);                                                                                    \
    template<typename T>                                                                                              \
    struct orvex_tt_case<ORVEX_TT_SUITE_CASE_NUMBER(id), T> : public orvex_tt_class_fixture,                          \
                                                              public orvex_tt_template_fixture::template apply<T> {   \
        void orvex_tt_test_body();                                                                                    \
    };                                                                                                                \
    template<typename orvex_tt_types>                                                                                 \
    inline void orvex_tt_add_case(orvex_tt_tag,                                                                       \
                                  ::orvex::unit_test::ut_detail::case_number<ORVEX_TT_SUITE_CASE_NUMBER(id)>,         \
                                  ::orvex::unit_test::ut_detail::case_sink& sink, orvex_tt_types const&)              \
    {                                                                                                                 \
        ::orvex::unit_test::ut_detail::add_typed_cases<orvex_tt_invoker<ORVEX_TT_SUITE_CASE_NUMBER(id)>>(             \
            sink,                                                                                                     \
            ::orvex::unit_test::ut_detail::case_named(::orvex::unit_test::ut_detail::generated_case::typed, #name,    \
                                                      orvex_tt_types::text(), __FILE__, __LINE__),                    \
            typename orvex_tt_types::types());                                                                        \
    }                                                                                                                 \
    }                                                                                                                 \
    template<typename T>                                                                                              \
    void suite::orvex_tt_case<suite::ORVEX_TT_SUITE_CASE_NUMBER(id), T>::orvex_tt_test_body()
#define ORVEX_TEMPLATE_SUITE_TEST(suite, name, T)                                                                     \
    ORVEX_TT_TEMPLATE_SUITE_TEST(ORVEX_TT_CAT(orvex_tt_suite_case_, __LINE__), suite, name, T)

#define ORVEX_TT_SUITE_INSTANCE(id, name_text, detail_text, make, decor)                                              \
    ORVEX_TT_DESIGN_WARNINGS_OFF                                                                                      \
    static ::orvex::unit_test::ut_detail::suite_instance_declaration const ORVEX_TT_CAT(id, _instance)(               \
        orvex_tt_current_suite(), name_text, detail_text, &make, decor, __FILE__, __LINE__);                          \
    ORVEX_TT_DESIGN_WARNINGS_ON                                                                                       \
    static_assert(true, "")
#define ORVEX_TT_SUITE_SIZE(suite)                                                                                    \
    decltype(suite::orvex_tt_case_count(::orvex::unit_test::ut_detail::highest_case_rank()))::value
#define ORVEX_INSTANTIATE_TEMPLATE_SUITE_WITH(name, suite, decor, ...)                                                \
    ORVEX_TT_SUITE_INSTANCE(                                                                                          \
        ORVEX_TT_UNIQUE(orvex_tt_instance_), #name, #__VA_ARGS__,                                                     \
        (::orvex::unit_test::ut_detail::typed_suite_instance<suite::orvex_tt_tag, ORVEX_TT_SUITE_SIZE(suite),         \
                                                             __VA_ARGS__>::make),                                     \
        decor)
#define ORVEX_INSTANTIATE_TEMPLATE_SUITE(name, suite, ...)                                                            \
    ORVEX_INSTANTIATE_TEMPLATE_SUITE_WITH(name, suite, ::orvex::unit_test::decorations(), __VA_ARGS__)

#define ORVEX_DATA_SUITE(suite, fixture, row_type)                                                                    \
    ORVEX_TT_SUITE_DECLARATION(suite, fixture);                                                                       \
    namespace suite {                                                                                                 \
    typedef row_type orvex_tt_row;                                                                                    \
    }                                                                                                                 \
    static_assert(true, "")
#define ORVEX_TT_DATA_SUITE_TEST(id, suite, name, row)                                                                \
    namespace suite {                                                                                                 \
    ORVEX_TT_COUNT_SUITE_CASE(id);                                                                                    \
    template<typename orvex_tt_type>                                                                                  \
    struct orvex_tt_case<ORVEX_TT_SUITE_CASE_NUMBER(id), orvex_tt_type> : public orvex_tt_fixture {                   \
        void orvex_tt_test_body(orvex_tt_row const& row);                                                             \
        static void run(orvex_tt_row const& orvex_tt_given)                                                           \
        {                                                                                                             \
            ::orvex::unit_test::ut_detail::run_fixture_case<orvex_tt_case>(orvex_tt_given);                           \
        }                                                                                                             \
    };                                                                                                                \
    template<typename orvex_tt_table>                                                                                 \
    inline void orvex_tt_add_case(orvex_tt_tag,                                                                       \
                                  ::orvex::unit_test::ut_detail::case_number<ORVEX_TT_SUITE_CASE_NUMBER(id)>,         \
                                  ::orvex::unit_test::ut_detail::case_sink& sink, orvex_tt_table const& table)        \
    {                                                                                                                 \
        ::orvex::unit_test::ut_detail::add_row_cases(                                                                 \
            sink,                                                                                                     \
            ::orvex::unit_test::ut_detail::case_named(::orvex::unit_test::ut_detail::generated_case::row, #name,      \
                                                      nullptr, __FILE__, __LINE__),                                   \
            table, &orvex_tt_case<ORVEX_TT_SUITE_CASE_NUMBER(id), orvex_tt_table>::run);                              \
    }                                                                                                                 \
    }                                                                                                                 \
    template<typename orvex_tt_type>                                                                                  \
    void suite::orvex_tt_case<suite::ORVEX_TT_SUITE_CASE_NUMBER(id), orvex_tt_type>::orvex_tt_test_body(              \
        suite::orvex_tt_row const& row)
#define ORVEX_DATA_SUITE_TEST(suite, name, row)                                                                       \
    ORVEX_TT_DATA_SUITE_TEST(ORVEX_TT_CAT(orvex_tt_suite_case_, __LINE__), suite, name, row)

#define ORVEX_TT_INSTANTIATE_DATA_SUITE(id, name_text, suite, decor, ...)                                             \
    ORVEX_TT_DATA_ROWS(id, __VA_ARGS__);                                                                              \
    ORVEX_TT_SUITE_INSTANCE(                                                                                          \
        id, name_text, "",                                                                                            \
        (::orvex::unit_test::ut_detail::data_suite_instance<suite::orvex_tt_tag, ORVEX_TT_SUITE_SIZE(suite),          \
                                                            decltype(ORVEX_TT_CAT(id, _rows)()),                      \
                                                            &ORVEX_TT_CAT(id, _rows)>::make),                         \
        decor)
#define ORVEX_INSTANTIATE_DATA_SUITE_WITH(name, suite, decor, ...)                                                    \
    ORVEX_TT_INSTANTIATE_DATA_SUITE(ORVEX_TT_UNIQUE(orvex_tt_instance_), #name, suite, decor, __VA_ARGS__)
#define ORVEX_INSTANTIATE_DATA_SUITE(name, suite, ...)                                                                \
    ORVEX_INSTANTIATE_DATA_SUITE_WITH(name, suite, ::orvex::unit_test::decorations(), __VA_ARGS__)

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
