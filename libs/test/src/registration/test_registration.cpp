// Declarations made at namespace scope are collected during static
// initialisation and become test units once the master suite exists.
#include <orvex/test/test_registration.hpp>

#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include "checks/check_steps.hpp"
#include "registration/declared_place.hpp"

#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvex {
namespace unit_test {

// Gathers what the declaration constructors and open_declared_suite are given into a tree of
// declared_suite nodes, then turns that tree into framework test units when run_tree_builders
// runs. Declarations reach the tree through declarations(), whose first call also registers
// build_declared_units as a builder. The build walks the tree in declaration order, creates suites
// and cases, records where cases are written and collects pointers to the dependency lists. Those
// paths are looked up only after the walk, so a unit may depend on one declared later. The
// pointers lead into the tree itself, so it must not change during a build.
struct decorations::text_lists {
    std::vector<std::string> m_depends_on;
    std::vector<std::string> m_labels;
};

// Each object owns its own lists, so the copy is deep. A null m_texts stays null, and decorations
// without texts allocate nothing.
decorations::decorations(decorations const& other)
    : m_expected_failures(other.m_expected_failures), m_timeout(other.m_timeout), m_disabled(other.m_disabled),
      m_texts(other.m_texts ? new text_lists(*other.m_texts) : nullptr)
{}

decorations& decorations::operator=(decorations const& other)
{
    // The copy is made before any member changes: if an allocation throws, this object is as it
    // was, and assigning an object to itself is harmless.
    decorations copy(other);
    m_expected_failures = copy.m_expected_failures;
    m_timeout = copy.m_timeout;
    m_disabled = copy.m_disabled;
    // After the swap `copy` holds the old lists, and its destructor frees them on return.
    text_lists* const tmp = m_texts;
    m_texts = copy.m_texts;
    copy.m_texts = tmp;
    return *this;
}

decorations::~decorations()
{
    // Deleting needs the complete type, which is defined above. Null is fine here.
    delete m_texts;
}

namespace {

// The texts of decorations, made when the first is added.
decorations::text_lists& texts_of(decorations& decor)
{
    if(!decor.m_texts)
        decor.m_texts = new decorations::text_lists;
    return *decor.m_texts;
}

} // namespace

namespace ut_detail {

// The text a declaration names: an identifier as it is written; string
// literals ("Basic options", "a" "b") as the text they hold, escapes read.
std::string declared_name(const_string source)
{
    // The first character alone decides between identifier and literal. The empty test comes first
    // because source[0] needs a character.
    if(source.is_empty() || source[0] != '"')
        return std::string(source.begin(), source.size());

    std::string name;
    char const* p = source.begin();
    char const* const end = source.end();
    auto const hex_value = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    // Each turn of the outer loop skips one character between literals or reads one whole literal.
    // Adjacent literals join with nothing between them: "a" "b" gives ab.
    while(p != end) {
        if(*p != '"') {
            ++p; // blanks between literals
            continue;
        }
        for(++p; p != end && *p != '"'; ++p) {
            // A backslash that is the last character of the source has nothing to escape and is
            // kept as it is.
            if(*p != '\\' || p + 1 == end) {
                name += *p;
                continue;
            }
            // Steps onto the character after the backslash, so an escaped quote never reaches the
            // loop's test for the closing quote.
            char const c = *++p;
            switch(c) {
            case 'n':
                name += '\n';
                break;
            case 't':
                name += '\t';
                break;
            case 'r':
                name += '\r';
                break;
            case 'a':
                name += '\a';
                break;
            case 'b':
                name += '\b';
                break;
            case 'f':
                name += '\f';
                break;
            case 'v':
                name += '\v';
                break;
            case 'x': {
                int value = 0;
                // Takes as many hex digits as follow, as the language does. \x41 gives 4 * 16 + 1
                // = 65, the letter A in ASCII.
                while(p + 1 != end && hex_value(p[1]) >= 0)
                    value = value * 16 + hex_value(*++p);
                name += static_cast<char>(value);
                break;
            }
            default:
                if(c >= '0' && c <= '7') {
                    int value = c - '0';
                    // At most three octal digits belong to the escape. In \1012 the value goes 1,
                    // 8, 65, and the 2 is left as an ordinary character.
                    for(int digits = 1; digits < 3 && p + 1 != end && p[1] >= '0' && p[1] <= '7'; ++digits)
                        value = value * 8 + (*++p - '0');
                    name += static_cast<char>(value);
                } else {
                    name += c; // \\, \", \', \?
                }
            }
        }
        // A literal without its closing quote leaves p at end, and stepping further would miss the
        // loop's p != end test.
        if(p != end)
            ++p; // the closing quote
    }
    return name;
}

// A node of the declaration tree. m_members holds suites and cases in one list so that their order
// survives, while m_owned keeps the child nodes alive. Children are allocated one by one, so the
// pointers that child_suite returns stay valid when either vector grows.
class declared_suite {
public:
    explicit declared_suite(std::string name) : m_name(std::move(name)) {}

    // One record serves three kinds of declaration. A plain case has a null m_make and uses
    // m_body; a generated one has m_make; a suite instance has m_make and m_instance. Since an
    // instance has both, build() must test m_instance before m_make.
    struct declared_case {
        std::string m_name;
        callback0<unused> m_body;
        decorations m_decor;
        // A typed or data-driven declaration: what makes its cases, and the
        // source text of its type list.
        void (*m_make)(case_sink&);
        std::string m_detail;
        // Where the declaration is written (none when null).
        char const* m_file;
        std::size_t m_line;
        // A suite declared once, instantiated here under m_name: m_make adds
        // its cases to a suite of that name.
        bool m_instance;
    };

    // A member is either a suite or a case, kept in declaration order.
    struct member {
        // Null for a case. When it is set, m_case is an empty placeholder that build() does not
        // read.
        declared_suite* m_suite;
        declared_case m_case;
    };

    declared_suite* child_suite(std::string const& name)
    {
        // Opening a suite again under the same parent returns the same node, so all its openings
        // fill one test unit.
        if(declared_suite* const known = find_child_suite(name))
            return known;
        m_owned.emplace_back(new declared_suite(name));
        m_members.push_back(member{m_owned.back().get(), declared_case{}});
        return m_owned.back().get();
    }

    declared_suite* find_child_suite(std::string const& name) const
    {
        for(member const& m : m_members) {
            if(m.m_suite && m.m_suite->m_name == name)
                return m.m_suite;
        }
        return nullptr;
    }

    // What each opening of the suite adds.
    void decorate(decorations const& decor) { m_decor = m_decor * decor; }

    void add_case(declared_case c) { m_members.push_back(member{nullptr, std::move(c)}); }

    // Units with the path lists they depend on. The lists are not copied: the pointers lead into
    // the decorations kept in the declaration tree.
    typedef std::vector<std::pair<test_unit*, std::vector<std::string> const*>> dependent_list;

    // Makes the units below `target`, in declaration order.
    void build(test_suite& target, std::string const& path, dependent_list& dependents) const
    {
        // The map lasts for one suite's build. Plain and generated cases of that suite share it
        // and clash on equal names, while the same name in another suite is allowed.
        name_places places;
        name_places instances;
        for(member const& m : m_members) {
            if(m.m_suite) {
                // Members first, so that the expected failures they declare
                // reach the suite before the suite is added to its parent.
                test_suite* ts = new test_suite(m.m_suite->m_name);
                // The path grows by one name and a slash for each level: below "a/", suite b
                // passes on "a/b/".
                m.m_suite->build(*ts, path + m.m_suite->m_name + "/", dependents);
                target.add(ts);
                apply_selection_decorations(*ts, m.m_suite->m_decor, dependents);
            } else if(m.m_case.m_instance) {
                // Two suites of one name would give their cases one path.
                auto const known
                    = instances.emplace(m.m_case.m_name, std::make_pair(m.m_case.m_file, m.m_case.m_line));
                // The tree is complete before the build, so this also finds a suite opened after
                // the instance was declared. When known.second is true the clash is with such an
                // opened suite, for which no place is stored, and the message names the macro
                // instead.
                if(!known.second || find_child_suite(m.m_case.m_name))
                    throw std::logic_error(
                        "Test suite \"" + path + m.m_case.m_name + "\" is declared twice: "
                        + (known.second ? std::string("by ORVEX_SUITE_BEGIN")
                                        : "at " + place_text(known.first->second.first, known.first->second.second))
                        + " and at " + place_text(m.m_case.m_file, m.m_case.m_line));
                test_suite* ts = new test_suite(m.m_case.m_name);
                // The instance's cases live in a suite of their own, so their names are checked
                // against each other and not against `places`.
                name_places instance_places;
                generated_sink sink(*ts, path + m.m_case.m_name + "/", m.m_case, dependents, instance_places);
                m.m_case.m_make(sink);
                target.add(ts);
                apply_selection_decorations(*ts, m.m_case.m_decor, dependents);
            } else if(m.m_case.m_make) {
                // These cases go straight into the target suite, and `places` makes their names
                // clash with those of its other cases.
                generated_sink sink(target, path, m.m_case, dependents, places);
                m.m_case.m_make(sink);
            } else {
                add_test_case(target, path, m.m_case.m_decor, m.m_case.m_name, m.m_case.m_body, m.m_case.m_file,
                              m.m_case.m_line, dependents, places);
            }
        }
    }

    // Labels, disabled() and dependencies, the same for suites and cases.
    static void apply_selection_decorations(test_unit& tu, decorations const& decor, dependent_list& dependents)
    {
        // Only ever switches the flag on; a unit without disabled() keeps the value it has.
        if(decor.m_disabled)
            tu.p_disabled.set(true);
        if(!decor.m_texts)
            return;
        for(std::string const& l : decor.m_texts->m_labels)
            tu.add_label(l);
        // Stores the address of the list, so `decor` must outlive the dependency lookup. The
        // callers pass decorations kept in the tree.
        if(!decor.m_texts->m_depends_on.empty())
            dependents.emplace_back(&tu, &decor.m_texts->m_depends_on);
    }

private:
    // The declared cases of one suite by name, with where each is written.
    typedef std::map<std::string, std::pair<char const*, std::size_t>> name_places;

    static std::string place_text(char const* file, std::size_t line)
    {
        // Gives the form file.cpp(12). The file is null for declarations made through the
        // constructors that take no place.
        return file ? std::string(file) + "(" + std::to_string(line) + ")" : std::string("an unknown place");
    }

    // `path` is the path of `target` below the master suite, each name
    // followed by '/'.
    static void add_test_case(test_suite& target, std::string const& path, decorations const& decor,
                              std::string const& name, callback0<unused> const& body, char const* file,
                              std::size_t line, dependent_list& dependents, name_places& places)
    {
        // emplace leaves an existing entry alone, so on a clash known.first still has the place of
        // the earlier declaration. The check comes before the test case is allocated, so a
        // duplicate leaves nothing behind.
        auto const known = places.emplace(name, std::make_pair(file, line));
        if(!known.second)
            throw std::logic_error("Test case \"" + path + name + "\" is declared twice: at "
                                   + place_text(known.first->second.first, known.first->second.second) + " and at "
                                   + place_text(file, line));
        test_case* tc = new test_case(name, body);
        target.add(tc, decor.m_expected_failures, decor.m_timeout);
        // A case without a file gets no entry, and declared_place() then returns false for it.
        if(file)
            note_declared_place(tc->p_id, file, line);
        apply_selection_decorations(*tc, decor, dependents);
    }

    // Adds the cases of a typed or data-driven declaration, named after it.
    class generated_sink : public case_sink {
    public:
        // Everything but the path is held by reference and must outlive the sink. build() makes a
        // sink for a single m_make call, within which all of it exists.
        generated_sink(test_suite& target, std::string path, declared_case const& decl, dependent_list& dependents,
                       name_places& places)
            : m_target(target), m_path(std::move(path)), m_decl(decl), m_dependents(dependents), m_places(places)
        {}

        // This and the two row functions leave the case name, the file and the type text null, and
        // add() then falls back on the declaration's own.
        void add_typed(std::size_t type_index, std::size_t type_count, callback0<unused> const& body) override
        {
            add(generated_case{generated_case::typed, nullptr, nullptr, type_index, type_count, nullptr, 0, nullptr,
                               0},
                body);
        }
        void add_row(std::size_t row_index, callback0<unused> const& body) override
        {
            add(generated_case{generated_case::row, nullptr, nullptr, row_index, 0, nullptr, 0, nullptr, 0}, body);
        }
        void add_named_row(char const* row_name, std::size_t length, callback0<unused> const& body) override
        {
            add(generated_case{generated_case::named_row, nullptr, nullptr, 0, 0, row_name, length, nullptr, 0}, body);
        }
        void add(generated_case const& c, callback0<unused> const& body) override
        {
            // The declared name gets a suffix for each kind: sum becomes sum<int> for a type,
            // sum[2] for the row with index 2 and sum[small] for a row named small.
            std::string name = c.m_case_name ? std::string(c.m_case_name) : m_decl.m_name;
            switch(c.m_kind) {
            case generated_case::typed:
                name += "<" + type_text(c) + ">";
                break;
            case generated_case::row:
                name += "[" + std::to_string(c.m_index) + "]";
                break;
            case generated_case::named_row:
                // The length is given, so the row name needs no terminating NUL.
                name += "[" + std::string(c.m_row_name, c.m_row_name_length) + "]";
                break;
            }
            // File and line are chosen by the same test, so a line is never paired with the file
            // of another place.
            char const* const file = c.m_file ? c.m_file : m_decl.m_file;
            std::size_t const line = c.m_file ? c.m_line : m_decl.m_line;
            // An instance's decorations are its suite's, as a suite's opening's.
            static decorations const none;
            // Generated names go through the same duplicate check as written ones: two rows with
            // equal names in one declaration throw.
            add_test_case(m_target, m_path, m_decl.m_instance ? none : m_decl.m_decor, name, body, file, line,
                          m_dependents, m_places);
        }

    private:
        // The source text of the type of the case, from its list's text.
        std::string const& type_text(generated_case const& c)
        {
            std::string const list = c.m_types_text ? std::string(c.m_types_text) : m_decl.m_detail;
            // Splits the list only when its text or its count differs from the last one, so the
            // types of one list are split once and not once per case. The index is not checked
            // against the parts, and the returned reference holds until the next split.
            if(m_types.size() != c.m_count || m_types_list != list) {
                m_types = test_tools::tt_detail::split_arguments(list, c.m_count);
                m_types_list = list;
            }
            return m_types[c.m_index];
        }

        test_suite& m_target;
        std::string const m_path;
        declared_case const& m_decl;
        dependent_list& m_dependents;
        name_places& m_places;
        std::vector<std::string> m_types;
        std::string m_types_list;
    };

    std::string m_name;
    // Merged over all openings by decorate(): a later nonzero number replaces an earlier one,
    // while labels and dependencies add up.
    decorations m_decor;
    std::vector<member> m_members;
    std::vector<std::unique_ptr<declared_suite>> m_owned;
};

} // namespace ut_detail

namespace {

// The member of `suite` called `name`, or null.
test_unit const* find_member(test_suite const& suite, const_string name)
{
    // Looks at direct members only and returns the first match; find_by_path does the descent.
    for(test_unit_id id : suite.members()) {
        test_unit const& tu = framework::get(id, tut_any);
        if(const_string(tu.p_name.get()) == name)
            return &tu;
    }
    return nullptr;
}

test_unit* find_by_path(test_suite& master, std::string const& path)
{
    // Each turn of the loop resolves one name. An empty path gives the master suite itself, and a
    // slash at the end changes nothing: "a/" finds the same unit as "a". A unit whose own name
    // contains a slash cannot be reached this way.
    test_unit const* current = &master;
    const_string rest(path);
    while(!rest.is_empty()) {
        // Names remain but the current unit is a case, which has no members. The test must precede
        // the cast to test_suite below.
        if(current->p_type != tut_suite)
            return nullptr;
        const_string::size_type const slash = rest.find("/");
        const_string const name = slash == const_string::npos ? rest : const_string(rest.begin(), slash);
        current = find_member(static_cast<test_suite const&>(*current), name);
        if(!current)
            return nullptr;
        // Removes the name and its slash: for "a/b" the slash is at 1, two characters go and "b"
        // remains.
        rest.trim_left(slash == const_string::npos ? rest.size() : slash + 1);
    }
    // Units are created with new and owned by the framework; the tree hands
    // them out as const, the declarations need to decorate them.
    return const_cast<test_unit*>(current);
}

struct registration_impl {
    // The root's name is empty and unused in paths: it stands for the master suite, and build()
    // starts there with an empty path.
    registration_impl() : m_root(std::string()) {}

    std::vector<tree_builder> m_builders;
    ut_detail::declared_suite m_root;
    bool m_declarations_registered = false;
};

registration_impl& s_reg_impl()
{
    // Made on first use, so declarations from any translation unit find it ready, whatever the
    // order of static initialisation.
    static registration_impl the_inst;
    return the_inst;
}

// The builder of everything declared with the ORVEX_ macros.
void build_declared_units(test_suite& master)
{
    std::vector<std::pair<test_unit*, std::vector<std::string> const*>> dependents;
    s_reg_impl().m_root.build(master, std::string(), dependents);

    // Dependencies by path, once every declared unit exists.
    for(auto const& dependent : dependents) {
        for(std::string const& path : *dependent.second) {
            // Paths start below the master suite, not at the dependent unit, so even a neighbour
            // must be named by its full path.
            test_unit* dependency = find_by_path(master, path);
            if(!dependency)
                throw std::logic_error(std::string(dependent.first->p_type == tut_case ? "Test case" : "Test suite")
                                       + " \"" + dependent.first->p_name.get() + "\" depends on \"" + path
                                       + "\", which is not declared");
            dependent.first->depends_on(dependency);
        }
    }
}

ut_detail::declared_suite& declarations()
{
    registration_impl& impl = s_reg_impl();
    // A second registration would build the whole tree twice. A program that declares nothing
    // through this tree never registers the builder.
    if(!impl.m_declarations_registered) {
        impl.m_declarations_registered = true;
        register_tree_builder(&build_declared_units);
    }
    return impl.m_root;
}

} // namespace

void register_tree_builder(tree_builder builder)
{
    s_reg_impl().m_builders.push_back(builder);
}

// The builders stay in the list afterwards, so a second call would run all of them again.
void run_tree_builders(test_suite& master)
{
    // A builder may register another one; it runs too, after the others.
    for(std::size_t i = 0; i < s_reg_impl().m_builders.size(); ++i)
        s_reg_impl().m_builders[i](master);
}

// A count of 0 equals the unset value and does not override another count when decorations are
// combined.
decorations expected_failures(counter_t count)
{
    decorations d;
    d.m_expected_failures = count;
    return d;
}

decorations timeout(unsigned seconds)
{
    decorations d;
    d.m_timeout = seconds;
    return d;
}

// Keeps only the text of the path. Whether such a unit exists is found out in
// build_declared_units, which throws if it does not.
decorations depends_on(const_string path)
{
    decorations d;
    texts_of(d).m_depends_on.emplace_back(path.begin(), path.size());
    return d;
}

decorations depends_on(char const* path)
{
    return depends_on(const_string(path));
}

// Nonzero numbers on the right win and are not added up: expected failures of 2 and then 3 give 3,
// and a timeout of 5 followed by an unset one stays 5. `lhs` is taken by value, so the caller's
// object is unchanged.
decorations operator*(decorations lhs, decorations const& rhs)
{
    if(rhs.m_expected_failures != 0)
        lhs.m_expected_failures = rhs.m_expected_failures;
    if(rhs.m_timeout != 0)
        lhs.m_timeout = rhs.m_timeout;
    if(rhs.m_texts) {
        // Lists are made for lhs only when the right side has some. Its entries follow those of
        // the left side, and duplicates are kept.
        decorations::text_lists& texts = texts_of(lhs);
        std::vector<std::string> const& depends_on = rhs.m_texts->m_depends_on;
        std::vector<std::string> const& labels = rhs.m_texts->m_labels;
        texts.m_depends_on.insert(texts.m_depends_on.end(), depends_on.begin(), depends_on.end());
        texts.m_labels.insert(texts.m_labels.end(), labels.begin(), labels.end());
    }
    // Once either side is disabled the result is; no later decoration can enable it again.
    lhs.m_disabled = lhs.m_disabled || rhs.m_disabled;
    return lhs;
}

decorations label(const_string name)
{
    decorations d;
    texts_of(d).m_labels.emplace_back(name.begin(), name.size());
    return d;
}

decorations label(char const* name)
{
    return label(const_string(name));
}

decorations disabled()
{
    decorations d;
    d.m_disabled = true;
    return d;
}

namespace ut_detail {

// A null parent means the root. Opening a known suite again returns its node and adds the new
// decorations to it. The pointer stays valid as long as the registration state, so it can serve as
// the parent of later declarations.
declared_suite* open_declared_suite(declared_suite* parent, char const* name, decorations const& decor)
{
    declared_suite& root = declarations();
    declared_suite* const suite = (parent ? parent : &root)->child_suite(declared_name(name));
    suite->decorate(decor);
    return suite;
}

namespace {

void declare(declared_suite* parent, declared_suite::declared_case c)
{
    // Called even when a parent is given, as it also makes sure that the builder is registered.
    declared_suite& root = declarations();
    (parent ? parent : &root)->add_case(std::move(c));
}

} // namespace

// Without a place the file is null, so messages about a clash speak of an unknown place.
case_declaration::case_declaration(declared_suite* parent, char const* name, void (*body)(), decorations const& decor)
    : case_declaration(parent, name, body, decor, nullptr, 0)
{}

case_declaration::case_declaration(declared_suite* parent, char const* name, void (*body)(), decorations const& decor,
                                   char const* file, std::size_t line)
{
    // The null m_make marks a plain case, whose body build() hands to the test case directly.
    declare(parent, declared_suite::declared_case{declared_name(name), callback0<unused>(body), decor, nullptr,
                                                  std::string(), file, line, false});
}

generated_declaration::generated_declaration(declared_suite* parent, char const* name, char const* detail_text,
                                             void (*make)(case_sink&), decorations const& decor)
    : generated_declaration(parent, name, detail_text, make, decor, nullptr, 0)
{}

generated_declaration::generated_declaration(declared_suite* parent, char const* name, char const* detail_text,
                                             void (*make)(case_sink&), decorations const& decor, char const* file,
                                             std::size_t line)
{
    const_string const detail(detail_text);
    // The body stays empty, because `make` supplies one for each case through the sink during the
    // build.
    declare(parent, declared_suite::declared_case{declared_name(name), callback0<unused>(), decor, make,
                                                  std::string(detail.begin(), detail.size()), file, line, false});
}

suite_instance_declaration::suite_instance_declaration(declared_suite* parent, char const* name, char const* detail,
                                                       void (*make)(case_sink&), decorations const& decor,
                                                       char const* file, std::size_t line)
{
    // The final true makes build() wrap the generated cases in a suite called `name`, which
    // receives `decor` in their place. `detail` must not be null, since a std::string is built
    // straight from it.
    declare(parent, declared_suite::declared_case{declared_name(name), callback0<unused>(), decor, make,
                                                  std::string(detail), file, line, true});
}

namespace {

std::map<test_unit_id, std::pair<char const*, std::size_t>>& declared_places()
{
    static std::map<test_unit_id, std::pair<char const*, std::size_t>> places;
    return places;
}

} // namespace

void note_declared_place(test_unit_id id, char const* file, std::size_t line)
{
    // Keeps the file pointer and not its text, so the string must live as long as places are asked
    // for. Noting an id again replaces its place.
    declared_places()[id] = std::make_pair(file, line);
}

bool declared_place(test_unit_id id, char const*& file, std::size_t& line)
{
    // Uses find because operator[] would add an empty entry for each unknown id.
    auto const found = declared_places().find(id);
    if(found == declared_places().end())
        return false;
    file = found->second.first;
    line = found->second.second;
    return true;
}

void write_row_name(test_tools::tt_detail::message_builder& out, char const* name, std::size_t length)
{
    // An unformatted write: a field width set on the stream does not pad the name, and NULs within
    // the length are written too.
    out.stream().write(name, static_cast<std::streamsize>(length));
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
