// Declarations made at namespace scope are collected during static
// initialisation and become test units once the master suite exists.
#include <orvex/test/test_registration.hpp>

#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include "checks/check_steps.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvex {
namespace unit_test {

// Turns test declarations into test units in two stages. While statics are initialised,
// open_declared_suite() and the two declaration constructors store names, bodies and decorations
// in a tree of declared_suite objects, and the first of them registers build_declared_units() as a
// tree builder. Later run_tree_builders() calls the builders with the master suite; this one
// creates the suites and cases in declaration order and then links dependencies by path, since a
// case may depend on one declared after it. Decorations are values merged with operator*, and
// their text lists are allocated only when needed.
struct decorations::text_lists {
    std::vector<std::string> m_depends_on;
    std::vector<std::string> m_labels;
};

// Copies the lists themselves and not just the pointer: each object deletes its own m_texts, so a
// shared one would be deleted twice.
decorations::decorations(decorations const& other)
    : m_expected_failures(other.m_expected_failures), m_timeout(other.m_timeout), m_disabled(other.m_disabled),
      m_texts(other.m_texts ? new text_lists(*other.m_texts) : nullptr)
{}

decorations& decorations::operator=(decorations const& other)
{
    // The copy comes first because it may throw; *this is then still unchanged. Self-assignment
    // works for the same reason.
    decorations copy(other);
    m_expected_failures = copy.m_expected_failures;
    m_timeout = copy.m_timeout;
    m_disabled = copy.m_disabled;
    // Swaps the lists, so that the destructor of copy frees the old ones when the function
    // returns.
    text_lists* const tmp = m_texts;
    m_texts = copy.m_texts;
    copy.m_texts = tmp;
    return *this;
}

decorations::~decorations()
{
    // Null, for decorations without texts, is fine to delete.
    delete m_texts;
}

namespace {

// The texts of decorations, made when the first is added.
decorations::text_lists& texts_of(decorations& decor)
{
    // Null stands for no labels and no dependencies, which spares plain declarations an
    // allocation.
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
    // Without a leading quote the source is an identifier and is taken character by character.
    if(source.is_empty() || source[0] != '"')
        return std::string(source.begin(), source.size());

    std::string name;
    char const* p = source.begin();
    char const* const end = source.end();
    // The -1 for other characters is what ends the digit loop of \x below.
    auto const hex_value = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    // Each round handles one literal or one character between literals. For "a" "b" the first
    // round appends a, the second skips the blank and the third appends b, giving ab.
    while(p != end) {
        if(*p != '"') {
            ++p; // blanks between literals
            continue;
        }
        for(++p; p != end && *p != '"'; ++p) {
            // A backslash that is the very last character has nothing to escape and is kept as it
            // is.
            if(*p != '\\' || p + 1 == end) {
                name += *p;
                continue;
            }
            // Steps onto the escaped character, so that an escaped quote is handled here and does
            // not end the literal.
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
                // Takes as many hex digits as follow, as C++ does. \x41 gives 4 and then 4 * 16 +
                // 1 = 65, the letter A. Looking at p[1] leaves p on the last digit, for the outer
                // loop to step past.
                while(p + 1 != end && hex_value(p[1]) >= 0)
                    value = value * 16 + hex_value(*++p);
                name += static_cast<char>(value);
                break;
            }
            default:
                if(c >= '0' && c <= '7') {
                    int value = c - '0';
                    // At most three octal digits, the first already in value: \101 gives 1, 8 and
                    // 65, while in \1012 the 2 is an ordinary character.
                    for(int digits = 1; digits < 3 && p + 1 != end && p[1] >= '0' && p[1] <= '7'; ++digits)
                        value = value * 8 + (*++p - '0');
                    name += static_cast<char>(value);
                } else {
                    name += c; // \\, \", \', \?
                }
            }
        }
        // If the text ended without a closing quote, p is already at end, and one more step would
        // carry it past the loop's stop condition.
        if(p != end)
            ++p; // the closing quote
    }
    return name;
}

// One suite as declared, with the suites and cases inside it. It owns its child suites and creates
// no test unit before build() is called. The root of the tree has an empty name and stands for the
// master suite.
class declared_suite {
public:
    explicit declared_suite(std::string name) : m_name(std::move(name)) {}

    struct declared_case {
        std::string m_name;
        // Used only when m_make is null; otherwise m_make supplies a body for each case it
        // produces.
        callback0<unused> m_body;
        decorations m_decor;
        // A typed or data-driven declaration: what makes its cases, and the
        // source text of its type list.
        void (*m_make)(case_sink&);
        std::string m_detail;
    };

    // A member is either a suite or a case, kept in declaration order.
    struct member {
        // Null for a case. For a suite it points to an object held in m_owned, and m_case is left
        // empty.
        declared_suite* m_suite;
        declared_case m_case;
    };

    // Opening a suite again under the same parent finds the existing one, so its members can be
    // spread over several places. Names are compared among siblings only, and a case of the same
    // name does not count.
    declared_suite* child_suite(std::string const& name)
    {
        for(member& m : m_members) {
            if(m.m_suite && m.m_suite->m_name == name)
                return m.m_suite;
        }
        // The suite lives on the heap, so pointers to it stay valid when either vector grows.
        m_owned.emplace_back(new declared_suite(name));
        m_members.push_back(member{m_owned.back().get(), declared_case()});
        return m_owned.back().get();
    }

    // What each opening of the suite adds.
    void decorate(decorations const& decor) { m_decor = m_decor * decor; }

    void add_case(declared_case c) { m_members.push_back(member{nullptr, std::move(c)}); }

    // Units with the paths they depend on. The second pointer leads into the decorations of the
    // declared tree, so that tree must not change until the paths have been resolved.
    typedef std::vector<std::pair<test_unit*, std::vector<std::string> const*>> dependent_list;

    // Makes the units below `target`, in declaration order.
    void build(test_suite& target, dependent_list& dependents) const
    {
        for(member const& m : m_members) {
            if(m.m_suite) {
                // Members first, so that the expected failures they declare
                // reach the suite before the suite is added to its parent.
                test_suite* ts = new test_suite(m.m_suite->m_name);
                m.m_suite->build(*ts, dependents);
                target.add(ts);
                apply_selection_decorations(*ts, m.m_suite->m_decor, dependents);
            } else if(m.m_case.m_make) {
                // The sink lives for this one declaration; m_make calls it back for each case, and
                // the case joins target at once.
                generated_sink sink(target, m.m_case, dependents);
                m.m_case.m_make(sink);
            } else {
                add_test_case(target, m.m_case, m.m_case.m_name, m.m_case.m_body, dependents);
            }
        }
    }

    // Labels, disabled() and dependencies, the same for suites and cases.
    static void apply_selection_decorations(test_unit& tu, decorations const& decor, dependent_list& dependents)
    {
        // Sets the flag but does not clear it, so a unit disabled elsewhere stays so.
        if(decor.m_disabled)
            tu.p_disabled.set(true);
        if(!decor.m_texts)
            return;
        for(std::string const& l : decor.m_texts->m_labels)
            tu.add_label(l);
        // Only noted here: the unit named by a path may not exist yet.
        if(!decor.m_texts->m_depends_on.empty())
            dependents.emplace_back(&tu, &decor.m_texts->m_depends_on);
    }

private:
    static void add_test_case(test_suite& target, declared_case const& decl, std::string const& name,
                              callback0<unused> const& body, dependent_list& dependents)
    {
        test_case* tc = new test_case(name, body);
        // Expected failures and timeout are handed over with the case; 0 stands for a decoration
        // that was not given.
        target.add(tc, decl.m_decor.m_expected_failures, decl.m_decor.m_timeout);
        apply_selection_decorations(*tc, decl.m_decor, dependents);
    }

    // Adds the cases of a typed or data-driven declaration, named after it.
    class generated_sink : public case_sink {
    public:
        generated_sink(test_suite& target, declared_case const& decl, dependent_list& dependents)
            : m_target(target), m_decl(decl), m_dependents(dependents)
        {}

        void add_typed(std::size_t type_index, std::size_t type_count, callback0<unused> const& body) override
        {
            // The type list is split when the first typed case arrives and then reused while the
            // counts agree. type_index has to be below type_count.
            if(m_types.size() != type_count)
                m_types = test_tools::tt_detail::split_arguments(m_decl.m_detail, type_count);
            // A declaration conv whose first type reads int gives the case "conv<int>".
            add(m_decl.m_name + "<" + m_types[type_index] + ">", body);
        }
        void add_row(std::size_t row_index, callback0<unused> const& body) override
        {
            // Row 3 of a declaration squares becomes "squares[3]".
            add(m_decl.m_name + "[" + std::to_string(row_index) + "]", body);
        }
        void add_named_row(char const* row_name, std::size_t length, callback0<unused> const& body) override
        {
            // The length is passed along, so row_name needs no terminating null.
            add(m_decl.m_name + "[" + std::string(row_name, length) + "]", body);
        }

    private:
        void add(std::string const& name, callback0<unused> const& body)
        {
            // Every generated case gets the full decorations of its declaration, so a timeout
            // applies to each one and not to their sum.
            add_test_case(m_target, m_decl, name, body, m_dependents);
        }

        test_suite& m_target;
        declared_case const& m_decl;
        dependent_list& m_dependents;
        std::vector<std::string> m_types;
    };

    std::string m_name;
    decorations m_decor;
    std::vector<member> m_members;
    std::vector<std::unique_ptr<declared_suite>> m_owned;
};

} // namespace ut_detail

namespace {

// The member of `suite` called `name`, or null.
test_unit const* find_member(test_suite const& suite, const_string name)
{
    for(test_unit_id id : suite.members()) {
        test_unit const& tu = framework::get(id, tut_any);
        // Returns at the first match in member order.
        if(const_string(tu.p_name.get()) == name)
            return &tu;
    }
    return nullptr;
}

// Walks down from the master suite, one name per round. For "math/add" the first round finds math
// and cuts five characters off, the second finds add and uses up the rest. A name that is missing
// on the way gives null.
test_unit* find_by_path(test_suite& master, std::string const& path)
{
    test_unit const* current = &master;
    const_string rest(path);
    while(!rest.is_empty()) {
        // A case has no members, so a path that goes on below one leads nowhere.
        if(current->p_type != tut_suite)
            return nullptr;
        const_string::size_type const slash = rest.find("/");
        const_string const name = slash == const_string::npos ? rest : const_string(rest.begin(), slash);
        current = find_member(static_cast<test_suite const&>(*current), name);
        if(!current)
            return nullptr;
        // Drops the name with its slash, or all that is left after the last name; this is what
        // ends the loop.
        rest.trim_left(slash == const_string::npos ? rest.size() : slash + 1);
    }
    // Units are created with new and owned by the framework; the tree hands
    // them out as const, the declarations need to decorate them.
    return const_cast<test_unit*>(current);
}

struct registration_impl {
    registration_impl() : m_root(std::string()) {}

    std::vector<tree_builder> m_builders;
    ut_detail::declared_suite m_root;
    // Guards against registering build_declared_units() twice, which would create each declared
    // unit twice.
    bool m_declarations_registered = false;
};

registration_impl& s_reg_impl()
{
    // Made at first use, because declarations in other source files may run before the statics of
    // this one are initialised.
    static registration_impl the_inst;
    return the_inst;
}

// The builder of everything declared with the ORVEX_ macros.
void build_declared_units(test_suite& master)
{
    std::vector<std::pair<test_unit*, std::vector<std::string> const*>> dependents;
    s_reg_impl().m_root.build(master, dependents);

    // Dependencies by path, once every declared unit exists.
    for(auto const& dependent : dependents) {
        for(std::string const& path : *dependent.second) {
            // The search covers whatever the master suite holds by now, so a path may also lead to
            // a unit of a builder that ran earlier.
            test_unit* dependency = find_by_path(master, path);
            if(!dependency)
                throw std::logic_error(std::string(dependent.first->p_type == tut_case ? "Test case" : "Test suite")
                                       + " \"" + dependent.first->p_name.get() + "\" depends on \"" + path
                                       + "\", which is not declared");
            dependent.first->depends_on(dependency);
        }
    }
}

// The way to the root for each kind of declaration. A program that declares nothing this way does
// not get the builder registered.
ut_detail::declared_suite& declarations()
{
    registration_impl& impl = s_reg_impl();
    if(!impl.m_declarations_registered) {
        impl.m_declarations_registered = true;
        register_tree_builder(&build_declared_units);
    }
    return impl.m_root;
}

} // namespace

// Builders run in the order in which they were registered.
void register_tree_builder(tree_builder builder)
{
    s_reg_impl().m_builders.push_back(builder);
}

// The loop counts by index and asks for the size again each round: a builder that registers
// another may make the vector reallocate, which would invalidate iterators.
void run_tree_builders(test_suite& master)
{
    // A builder may register another one; it runs too, after the others.
    for(std::size_t i = 0; i < s_reg_impl().m_builders.size(); ++i)
        s_reg_impl().m_builders[i](master);
}

// Like its siblings below, it sets one property and leaves the rest unset, to be joined with
// operator*. A count of 0 cannot be told from no decoration.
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

decorations depends_on(const_string path)
{
    decorations d;
    // The path is copied into a string of its own. Whether it names a unit is checked only when
    // the tree is built.
    texts_of(d).m_depends_on.emplace_back(path.begin(), path.size());
    return d;
}

decorations depends_on(char const* path)
{
    return depends_on(const_string(path));
}

// Merges two sets: for the numbers a non-zero right side wins, texts add up, and disabled on
// either side is enough. timeout(5) * timeout(10) gives 10, while label("a") * label("b") keeps
// both labels.
decorations operator*(decorations lhs, decorations const& rhs)
{
    if(rhs.m_expected_failures != 0)
        lhs.m_expected_failures = rhs.m_expected_failures;
    if(rhs.m_timeout != 0)
        lhs.m_timeout = rhs.m_timeout;
    if(rhs.m_texts) {
        // lhs is a parameter by value with lists of its own, so the inserts below do not read from
        // the vector they grow, even when a decoration is combined with itself.
        decorations::text_lists& texts = texts_of(lhs);
        std::vector<std::string> const& depends_on = rhs.m_texts->m_depends_on;
        std::vector<std::string> const& labels = rhs.m_texts->m_labels;
        texts.m_depends_on.insert(texts.m_depends_on.end(), depends_on.begin(), depends_on.end());
        texts.m_labels.insert(texts.m_labels.end(), labels.begin(), labels.end());
    }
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

declared_suite* open_declared_suite(declared_suite* parent, char const* name, decorations const& decor)
{
    // Called even when a parent is given, so the builder is registered in either case. A null
    // parent means the root.
    declared_suite& root = declarations();
    declared_suite* const suite = (parent ? parent : &root)->child_suite(declared_name(name));
    // Reopening a suite adds to its decorations: labels pile up, and a later non-zero timeout
    // replaces the earlier one.
    suite->decorate(decor);
    return suite;
}

case_declaration::case_declaration(declared_suite* parent, char const* name, void (*body)(), decorations const& decor)
{
    // The null m_make in the declared_case below makes build() create a single case from the body.
    declared_suite& root = declarations();
    (parent ? parent : &root)
        ->add_case(declared_suite::declared_case{declared_name(name), callback0<unused>(body), decor, nullptr,
                                                 std::string()});
}

generated_declaration::generated_declaration(declared_suite* parent, char const* name, char const* detail_text,
                                             void (*make)(case_sink&), decorations const& decor)
{
    const_string const detail(detail_text);
    // Here m_make is set and the body stays empty, so build() takes the sink branch. The cases are
    // thus generated when the tree is built and not during static initialisation.
    declared_suite& root = declarations();
    (parent ? parent : &root)
        ->add_case(declared_suite::declared_case{declared_name(name), callback0<unused>(), decor, make,
                                                 std::string(detail.begin(), detail.size())});
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
