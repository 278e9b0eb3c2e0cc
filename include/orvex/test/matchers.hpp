// Matchers: ORVEX_CHECK_THAT(value, matcher) at the three levels, and the
// standard matchers of namespace orvex::matchers. A matcher describes
// itself ("contains 3"), tells whether a value matches, and explains a
// mismatch ("element 2 is 4"); matchers compose with &&, || and !.
//
// A matcher of one's own derives from matcher_base<itself> and has
//
//     template<typename T> bool match(T const& value) const;
//     void describe(std::ostream& out) const;
//
// and, optionally, writes what is wrong with a value that does not match:
//
//     template<typename T> void explain(T const& value, std::ostream& out) const;
//
// This header is not part of <orvex/test.hpp>: it includes <ostream>,
// <string>, <vector> and <regex>, which a test file that uses no matcher
// need not compile.
#ifndef ORVEX_TEST_MATCHERS_HPP
#define ORVEX_TEST_MATCHERS_HPP

#include <orvex/test/detail/check_site.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/header_warnings.hpp>
#include <orvex/test/detail/test_context.hpp>
#include <orvex/test/detail/value_printers.hpp>
#include <orvex/test/test_tools.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Matchers are small value objects that test a value, describe themselves and explain a mismatch,
// and factory functions and the operators &&, || and ! build larger ones from smaller ones. The
// element and size factories pass each argument through as_matcher, so a plain value becomes an
// equality matcher. check_that and check_what_with call match first, then settled_without_entry,
// and build the texts from describe and explain only when that call has not settled the check.
// explain presumes that match returned false for the same value, and several matchers find the
// mismatch again there. A range may therefore be walked several times, so it must allow repeated
// iteration through a const reference.
ORVEX_TT_DESIGN_WARNINGS_OFF
// -Weffc++ asks an operator= to return *this and && and || not to be
// overloaded: these are handed on to the operand, and matchers compose
// with them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Weffc++"

namespace orvex {
namespace matchers {

// Derived is unused in the body; it gives each matcher a base type of its own, which is_matcher
// looks for. Nothing is virtual: a matcher with its own explain hides this empty one, and a call
// through a matcher_base reference would reach the empty one.
template<typename Derived>
struct matcher_base {
    // No explanation beyond the value itself.
    template<typename T>
    void explain(T const&, std::ostream&) const
    {}

protected:
    // The special members are protected so that a base object exists only as part of a matcher.
    // Declaring the destructor and the copies leaves no implicit move, so moving a matcher copies
    // this empty base and moves the matcher's own members.
    matcher_base() = default;
    ~matcher_base() = default;
    matcher_base(matcher_base const&) = default;
    matcher_base& operator=(matcher_base const&) = default;
};

// M must be the bare class type: for a const or reference type the base asked for is a different
// one and the answer is false. A class derived from matcher_base of some other class is not a
// matcher either.
template<typename M>
struct is_matcher : std::is_base_of<matcher_base<M>, M> {};

namespace detail {

// A value as a failed check prints it.
template<typename T>
void print(std::ostream& out, T const& value)
{
    // The text is made apart from `out`, so the formatting state of `out` does not shape the
    // value. It is written by length because it may hold zero bytes.
    test_tools::tt_detail::value_text text;
    test_tools::tt_detail::print_to_text(text, value);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A value a matcher is described with, or an element: strings and
// characters quoted, as inside a printed container.
template<typename T>
void print_part(std::ostream& out, T const& value)
{
    // The test is made on the decayed type, so an array is judged as the pointer it decays to.
    bool const quoted = test_tools::tt_detail::is_quoted_string<typename std::decay<T>::type>::value;
    if(quoted)
        out << '"';
    print(out, value);
    if(quoted)
        out << '"';
}

// A text between double quotes, as a string inside a container prints.
inline void print_quoted(std::ostream& out, std::string const& text)
{
    out << '"' << text << '"';
}

// A description on a stream of its own, for callers that need the text before they place it, such
// as a list of parts.
template<typename M>
std::string description_of(M const& matcher)
{
    std::ostringstream out;
    matcher.describe(out);
    return out.str();
}

// An empty result means the matcher has nothing to add; callers test for it to leave out their
// separators.
template<typename M, typename T>
std::string explanation_of(M const& matcher, T const& value)
{
    std::ostringstream out;
    matcher.explain(value, out);
    return out.str();
}

// Anything with data() and size() of char, and C strings, as a string.
inline std::string as_string(char const* text)
{
    // Building a std::string from a null pointer is undefined, so null reads as the empty text.
    return text ? std::string(text) : std::string();
}
// The unnamed parameter exists to remove this overload when S lacks data() or size(): the comma
// expression has type int, hence the default 0. A char array drops out this way and decays to the
// overload above. The length is passed on, so zero bytes inside the text are kept.
template<typename S>
std::string as_string(S const& text, decltype(text.data(), text.size(), 0) = 0)
{
    return std::string(text.data(), text.size());
}

} // namespace detail

// ---------------------------------------------------------------------------
// Composition

template<typename L, typename R>
class both_of : public matcher_base<both_of<L, R>> {
public:
    both_of(L left, R right) : m_left(std::move(left)), m_right(std::move(right)) {}
    template<typename T>
    bool match(T const& value) const
    {
        // The right part is not asked when the left one fails, so the left can guard the right at
        // run time. Both must still compile for T.
        return m_left.match(value) && m_right.match(value);
    }
    void describe(std::ostream& out) const
    {
        out << '(';
        m_left.describe(out);
        out << ") and (";
        m_right.describe(out);
        out << ')';
    }
    // The explanation of the first part that does not match.
    template<typename T>
    void explain(T const& value, std::ostream& out) const
    {
        // The pair failed as a whole, so if the left part matches now, the right one is to blame.
        // This runs the left match a second time and relies on it giving the same answer.
        if(!m_left.match(value))
            m_left.explain(value, out);
        else
            m_right.explain(value, out);
    }

private:
    L m_left;
    R m_right;
};

template<typename L, typename R>
class either_of : public matcher_base<either_of<L, R>> {
public:
    either_of(L left, R right) : m_left(std::move(left)), m_right(std::move(right)) {}
    template<typename T>
    bool match(T const& value) const
    {
        return m_left.match(value) || m_right.match(value);
    }
    void describe(std::ostream& out) const
    {
        out << '(';
        m_left.describe(out);
        out << ") or (";
        m_right.describe(out);
        out << ')';
    }
    // Both explanations, when both parts give one.
    template<typename T>
    void explain(T const& value, std::ostream& out) const
    {
        // A disjunction fails only when both parts fail, so both have something to explain. For
        // size_is(3) || is_empty() on a range of two elements the text is "its size is 2; its size
        // is 2".
        std::string const left = detail::explanation_of(m_left, value);
        std::string const right = detail::explanation_of(m_right, value);
        out << left << (!left.empty() && !right.empty() ? "; " : "") << right;
    }

private:
    L m_left;
    R m_right;
};

// There is no explain here, so the inherited empty one serves: a negation fails because the inner
// matcher matched, and that one has no mismatch to tell of.
template<typename M>
class negation : public matcher_base<negation<M>> {
public:
    explicit negation(M matcher) : m_matcher(std::move(matcher)) {}
    template<typename T>
    bool match(T const& value) const
    {
        return !m_matcher.match(value);
    }
    void describe(std::ostream& out) const
    {
        out << "not (";
        m_matcher.describe(out);
        out << ')';
    }

private:
    M m_matcher;
};

// The constraint keeps && on other types out of reach of this overload. Both operands are built
// before the call, as with any overloaded &&; short-circuiting happens later, in match. a && b &&
// c nests to the left and describes itself as "((A) and (B)) and (C)".
template<typename L, typename R,
         typename = typename std::enable_if<is_matcher<L>::value && is_matcher<R>::value>::type>
both_of<L, R> operator&&(L const& left, R const& right)
{
    return both_of<L, R>(left, right);
}

// Precedence is the language's own: a || b && c becomes either_of a and both_of b and c.
template<typename L, typename R,
         typename = typename std::enable_if<is_matcher<L>::value && is_matcher<R>::value>::type>
either_of<L, R> operator||(L const& left, R const& right)
{
    return either_of<L, R>(left, right);
}

template<typename M, typename = typename std::enable_if<is_matcher<M>::value>::type>
negation<M> operator!(M const& matcher)
{
    return negation<M>(matcher);
}

// ---------------------------------------------------------------------------
// Equality and ordering

namespace detail {

// The relation is a template argument of relation_to and selects both the operator in holds and
// the words in words_of. Both treat whatever is left at the end as greater_equal, so a new
// enumerator needs a branch in each.
enum class relation { equal, not_equal, less, less_equal, greater, greater_equal };

// Each phrase ends in a space because the bound is written right after it.
constexpr char const* words_of(relation r)
{
    return r == relation::equal        ? "is equal to "
           : r == relation::not_equal  ? "is not equal to "
           : r == relation::less       ? "is less than "
           : r == relation::less_equal ? "is less than or equal to "
           : r == relation::greater    ? "is greater than "
                                       : "is greater than or equal to ";
}

// A value compared with the plain operator, without the warnings its
// instantiation raises for a literal.
ORVEX_TT_COMPARISON_WARNINGS_OFF
template<relation R, typename T, typename U>
bool holds(T const& value, U const& bound)
{
    // if constexpr instantiates just the chosen operator, so equal_to asks no more of a type than
    // ==. The value is the left operand and the bound the right. The usual conversions apply: -1
    // is not less than an unsigned 0, since -1 becomes the largest unsigned value. The cast admits
    // operators whose result is merely convertible to bool.
    if constexpr(R == relation::equal)
        return static_cast<bool>(value == bound);
    else if constexpr(R == relation::not_equal)
        return static_cast<bool>(value != bound);
    else if constexpr(R == relation::less)
        return static_cast<bool>(value < bound);
    else if constexpr(R == relation::less_equal)
        return static_cast<bool>(value <= bound);
    else if constexpr(R == relation::greater)
        return static_cast<bool>(value > bound);
    else
        return static_cast<bool>(value >= bound);
}
ORVEX_TT_COMPARISON_WARNINGS_ON

} // namespace detail

// For floating-point operands a NaN fails each relation but not_equal. So !less_than(3) and
// greater_equal(3) differ: the first matches a NaN, the second does not.
template<detail::relation R, typename U>
class relation_to : public matcher_base<relation_to<R, U>> {
public:
    explicit relation_to(U bound) : m_bound(std::move(bound)) {}
    template<typename T>
    bool match(T const& value) const
    {
        return detail::holds<R>(value, m_bound);
    }
    void describe(std::ostream& out) const
    {
        out << detail::words_of(R);
        detail::print_part(out, m_bound);
    }

private:
    U m_bound;
};

// A string literal is kept as a std::string, so that the matcher may
// outlive it and compares texts, not addresses.
template<typename U>
struct kept_value {
    // A decayed copy. For a view, or a pointer to something other than char, that copies the
    // handle and not what it refers to, which must then outlive the matcher.
    typedef typename std::decay<U>::type type;
};
template<>
struct kept_value<char const*> {
    typedef std::string type;
};
template<>
struct kept_value<char*> {
    typedef std::string type;
};
// The string is built from the array as from a C string, so it ends at the first terminator: an
// array holding "ab", a zero byte and "cd" is kept as "ab".
template<std::size_t N>
struct kept_value<char[N]> {
    typedef std::string type;
};
template<std::size_t N>
struct kept_value<char const [N]> { typedef std::string type; };
// A forwarding parameter deduces a reference type for an lvalue, so the reference is removed
// first. The type is not decayed here, because the array specializations need the extent: the
// literal "abc" arrives as char const (&)[4], becomes char const[4] and is kept as a std::string.
template<typename U>
using kept_t = typename kept_value<typename std::remove_reference<U>::type>::type;

// Defines one factory. The bound is converted to its kept type before it goes into the matcher, so
// equal_to("ab") returns a relation_to over std::string.
#define ORVEX_TT_RELATION_MATCHER(name, r)                                                                            \
    template<typename U>                                                                                              \
    relation_to<detail::relation::r, kept_t<U>> name(U&& bound)                                                       \
    {                                                                                                                 \
        return relation_to<detail::relation::r, kept_t<U>>(kept_t<U>(std::forward<U>(bound)));                        \
    }
ORVEX_TT_RELATION_MATCHER(equal_to, equal)
ORVEX_TT_RELATION_MATCHER(not_equal_to, not_equal)
ORVEX_TT_RELATION_MATCHER(less_than, less)
ORVEX_TT_RELATION_MATCHER(less_equal, less_equal)
ORVEX_TT_RELATION_MATCHER(greater_than, greater)
ORVEX_TT_RELATION_MATCHER(greater_equal, greater_equal)
#undef ORVEX_TT_RELATION_MATCHER

// A matcher as it is, anything else as equal_to(it): the elements of
// contains, elements_are and the others may be given either way.
template<typename M>
auto as_matcher(M&& m) ->
    typename std::enable_if<is_matcher<typename std::decay<M>::type>::value, typename std::decay<M>::type>::type
{
    // The return type is the decayed one, so an lvalue matcher is copied and an rvalue is moved;
    // the result does not refer to the argument.
    return std::forward<M>(m);
}
// The condition is the exact opposite of the overload above, so one of the two fits for each type
// and a call is never ambiguous.
template<typename U>
auto as_matcher(U&& value) -> typename std::enable_if<!is_matcher<typename std::decay<U>::type>::value,
                                                      relation_to<detail::relation::equal, kept_t<U>>>::type
{
    return equal_to(std::forward<U>(value));
}
// The type a factory stores for an argument deduced as U. U is passed on with its reference, as
// std::forward<U> does, so this type and the result of the actual as_matcher call agree.
template<typename U>
using matcher_t = decltype(as_matcher(std::declval<U>()));

// ---------------------------------------------------------------------------
// Ranges

namespace detail {

// Counts by walking, so that arrays and lists without size() work too, at linear cost. A char
// array counts its terminator: the literal "ab" has size 3.
template<typename Range>
std::size_t size_of(Range const& range)
{
    std::size_t count = 0;
    for(auto it = std::begin(range); it != std::end(range); ++it)
        ++count;
    return count;
}

// Gives "{ a, b }", and "{ }" for no parts: the opening already wrote the space.
inline void describe_list(std::ostream& out, std::vector<std::string> const& parts)
{
    out << "{ ";
    for(std::size_t i = 0; i < parts.size(); ++i)
        out << (i ? ", " : "") << parts[i];
    out << (parts.empty() ? "}" : " }");
}

// Calls f(index, matcher) for each matcher of a tuple.
template<std::size_t I = 0, typename Tuple, typename F>
void for_each_matcher(Tuple const& matchers, F&& f)
{
    if constexpr(I < std::tuple_size<Tuple>::value) {
        f(I, std::get<I>(matchers));
        for_each_matcher<I + 1>(matchers, f);
    }
}

// Entry j describes matcher j; unordered_elements_matcher looks its descriptions up by that index.
template<typename Tuple>
std::vector<std::string> descriptions_of(Tuple const& matchers)
{
    std::vector<std::string> parts;
    for_each_matcher(matchers, [&](std::size_t, auto const& m) { parts.push_back(description_of(m)); });
    return parts;
}

} // namespace detail

template<typename M>
class contains_element : public matcher_base<contains_element<M>> {
public:
    explicit contains_element(M element) : m_element(std::move(element)) {}
    template<typename Range>
    bool match(Range const& range) const
    {
        // Stops at the first match. An empty range contains nothing, so it does not match.
        for(auto const& element : range) {
            if(m_element.match(element))
                return true;
        }
        return false;
    }
    void describe(std::ostream& out) const
    {
        out << "contains an element that ";
        m_element.describe(out);
    }
    template<typename Range>
    void explain(Range const& range, std::ostream& out) const
    {
        // Holds because match has tested each element in vain. An empty range gives "none of its 0
        // elements does".
        out << "none of its " << detail::size_of(range) << " elements does";
    }

private:
    M m_element;
};

// contains(3) stores an equality matcher for 3, while contains(greater_than(3)) stores the given
// matcher.
template<typename U>
contains_element<matcher_t<U>> contains(U&& element)
{
    return contains_element<matcher_t<U>>(as_matcher(std::forward<U>(element)));
}

template<typename M>
class each_element : public matcher_base<each_element<M>> {
public:
    explicit each_element(M element) : m_element(std::move(element)) {}
    template<typename Range>
    bool match(Range const& range) const
    {
        // Stops at the first failure. An empty range has none, so it matches.
        for(auto const& element : range) {
            if(!m_element.match(element))
                return false;
        }
        return true;
    }
    void describe(std::ostream& out) const
    {
        out << "each element ";
        m_element.describe(out);
    }
    // The first element that does not match, and why.
    template<typename Range>
    void explain(Range const& range, std::ostream& out) const
    {
        // Positions count from 0. each(less_than(3)) on {1, 2, 5} gives "element 2 is 5" and no
        // more, since a relation has no explanation. With each(size_is(2)) and an inner range of
        // one element, ": its size is 1" follows the printed element.
        std::size_t index = 0;
        for(auto const& element : range) {
            if(!m_element.match(element)) {
                out << "element " << index << " is ";
                detail::print_part(out, element);
                std::string const why = detail::explanation_of(m_element, element);
                if(!why.empty())
                    out << ": " << why;
                return;
            }
            ++index;
        }
    }

private:
    M m_element;
};

template<typename U>
each_element<matcher_t<U>> each(U&& element)
{
    return each_element<matcher_t<U>>(as_matcher(std::forward<U>(element)));
}

template<typename M>
class size_matcher : public matcher_base<size_matcher<M>> {
public:
    explicit size_matcher(M size) : m_size(std::move(size)) {}
    template<typename Range>
    bool match(Range const& range) const
    {
        // The inner matcher receives a std::size_t, so size_is(3) compares it with an int and
        // size_is(greater_than(2)) bounds it.
        return m_size.match(detail::size_of(range));
    }
    void describe(std::ostream& out) const
    {
        out << "has a size that ";
        m_size.describe(out);
    }
    template<typename Range>
    void explain(Range const& range, std::ostream& out) const
    {
        out << "its size is " << detail::size_of(range);
    }

private:
    M m_size;
};

template<typename U>
size_matcher<matcher_t<U>> size_is(U&& size)
{
    return size_matcher<matcher_t<U>>(as_matcher(std::forward<U>(size)));
}

class empty_matcher : public matcher_base<empty_matcher> {
public:
    template<typename Range>
    bool match(Range const& range) const
    {
        // Comparing the two ends needs neither an empty() member nor a walk.
        return std::begin(range) == std::end(range);
    }
    void describe(std::ostream& out) const { out << "is empty"; }
    template<typename Range>
    void explain(Range const& range, std::ostream& out) const
    {
        out << "its size is " << detail::size_of(range);
    }
};

inline empty_matcher is_empty()
{
    return empty_matcher();
}

template<typename... M>
class elements_matcher : public matcher_base<elements_matcher<M...>> {
public:
    explicit elements_matcher(M... elements) : m_elements(std::move(elements)...) {}
    template<typename Range>
    bool match(Range const& range) const
    {
        // first_mismatch also reports a wrong size as a mismatch, so this one comparison covers
        // the size and the elements.
        return first_mismatch(range) == no_mismatch;
    }
    void describe(std::ostream& out) const
    {
        out << "has the elements ";
        detail::describe_list(out, detail::descriptions_of(m_elements));
    }
    // A size that differs, or the first element that does not match.
    template<typename Range>
    void explain(Range const& range, std::ostream& out) const
    {
        std::size_t const size = detail::size_of(range);
        // The size must be ruled out first: first_mismatch returns 0 both for a wrong size and for
        // a mismatch at element 0, and cannot tell them apart.
        if(size != sizeof...(M)) {
            out << "it has " << size << " elements, not " << sizeof...(M);
            return;
        }
        std::size_t const index = first_mismatch(range);
        std::size_t i = 0;
        for(auto const& element : range) {
            // Advances to the element at `index` by counting, since the range need not offer
            // subscripts. i grows on each pass, skipped or not.
            if(i++ != index)
                continue;
            out << "element " << index << " is ";
            detail::print_part(out, element);
            // A tuple cannot be indexed with a run-time number, so all matchers are visited and
            // the one at `index` is picked out. elements_are(1, 3) on {1, 4} gives "element 1 is
            // 4, which does not satisfy: is equal to 3".
            detail::for_each_matcher(m_elements, [&](std::size_t j, auto const& m) {
                if(j != index)
                    return;
                out << ", which does not satisfy: ";
                m.describe(out);
            });
            return;
        }
    }

private:
    // The largest std::size_t, which no element index reaches.
    static constexpr std::size_t no_mismatch = static_cast<std::size_t>(-1);

    template<typename Range>
    std::size_t first_mismatch(Range const& range) const
    {
        // 0 serves here as any value other than no_mismatch would. With no matchers an empty range
        // passes this test, skips the loop and matches.
        if(detail::size_of(range) != sizeof...(M))
            return 0;
        std::size_t index = 0, mismatch = no_mismatch;
        for(auto const& element : range) {
            // Element and matcher are paired by equal index. Once a mismatch is recorded no
            // further match is called, so the first one stands. The lambda is compiled for each
            // matcher, so all of them must accept the element type, not just the one in the same
            // place.
            detail::for_each_matcher(m_elements, [&](std::size_t j, auto const& m) {
                if(j == index && mismatch == no_mismatch && !m.match(element))
                    mismatch = index;
            });
            ++index;
        }
        return mismatch;
    }

    std::tuple<M...> m_elements;
};

// Each argument is converted on its own, so values and matchers may be mixed, as in
// elements_are(1, greater_than(2)).
template<typename... U>
elements_matcher<matcher_t<U>...> elements_are(U&&... elements)
{
    return elements_matcher<matcher_t<U>...>(as_matcher(std::forward<U>(elements))...);
}

// The elements in any order: each matcher takes a distinct element.
template<typename... M>
class unordered_elements_matcher : public matcher_base<unordered_elements_matcher<M...>> {
public:
    explicit unordered_elements_matcher(M... elements) : m_elements(std::move(elements)...) {}
    template<typename Range>
    bool match(Range const& range) const
    {
        assignment const a = assign(range);
        // Both lists empty means that elements and matchers are paired one to one.
        return a.size == sizeof...(M) && a.unmatched_matchers.empty() && a.unmatched_elements.empty();
    }
    void describe(std::ostream& out) const
    {
        out << "has the elements in any order ";
        detail::describe_list(out, detail::descriptions_of(m_elements));
    }
    // What is missing and what is extra, under the best pairing of
    // elements with matchers.
    template<typename Range>
    void explain(Range const& range, std::ostream& out) const
    {
        // The pairing is computed afresh, and is the one match saw as long as the matchers answer
        // the same. unordered_elements_are(1, 2) on {2, 5} pairs element 0 with the second matcher
        // and gives "no element for: is equal to 1; element 1 (5) is extra".
        assignment const a = assign(range);
        std::vector<std::string> const descriptions = detail::descriptions_of(m_elements);
        char const* separator = "";
        for(std::size_t j : a.unmatched_matchers) {
            out << separator << "no element for: " << descriptions[j];
            separator = "; ";
        }
        for(std::size_t i : a.unmatched_elements) {
            out << separator << "element " << i << " (" << a.printed[i] << ") is extra";
            separator = "; ";
        }
    }

private:
    // The unmatched lists hold ascending indices, the first into m_elements, the second into the
    // range and into `printed`. `printed` has the text of each element, so explain need not walk
    // the range again.
    struct assignment {
        std::size_t size = 0;
        std::vector<std::size_t> unmatched_matchers;
        std::vector<std::size_t> unmatched_elements;
        std::vector<std::string> printed;
    };

    // A maximum matching of matchers to elements, by augmenting paths.
    template<typename Range>
    assignment assign(Range const& range) const
    {
        assignment a;
        // fits[i][j] tells whether element i satisfies matcher j. Each pair is tested once here,
        // and the search below works on this table alone.
        std::vector<std::vector<bool>> fits;
        for(auto const& element : range) {
            std::vector<bool> row(sizeof...(M));
            detail::for_each_matcher(m_elements, [&](std::size_t j, auto const& m) { row[j] = m.match(element); });
            fits.push_back(row);
            std::ostringstream text;
            detail::print_part(text, element);
            a.printed.push_back(text.str());
        }
        a.size = fits.size();
        // Two views of one pairing: element_of[j] == i exactly when matcher_of[i] == j. no_element
        // marks a free entry in both.
        std::vector<std::size_t> element_of(sizeof...(M), no_element);
        std::vector<std::size_t> matcher_of(a.size, no_element);
        // `seen` starts afresh for each element, because a matcher that was a dead end for one may
        // be reachable with success for the next. One attempt per element is enough for a maximum
        // matching.
        for(std::size_t i = 0; i < a.size; ++i) {
            std::vector<bool> seen(sizeof...(M));
            augment(i, fits, seen, element_of, matcher_of);
        }
        for(std::size_t j = 0; j < sizeof...(M); ++j) {
            if(element_of[j] == no_element)
                a.unmatched_matchers.push_back(j);
        }
        for(std::size_t i = 0; i < a.size; ++i) {
            if(matcher_of[i] == no_element)
                a.unmatched_elements.push_back(i);
        }
        return a;
    }

    // Tries to pair element i, moving already paired elements to other matchers if need be. On
    // true the pairing has grown by one and no earlier element has lost its place; on false
    // nothing was changed. Each level marks a new matcher, so the recursion is at most about as
    // deep as there are matchers.
    static bool augment(std::size_t i, std::vector<std::vector<bool>> const& fits, std::vector<bool>& seen,
                        std::vector<std::size_t>& element_of, std::vector<std::size_t>& matcher_of)
    {
        for(std::size_t j = 0; j < sizeof...(M); ++j) {
            if(!fits[i][j] || seen[j])
                continue;
            // Marked before the recursion: otherwise two elements that want the same matcher could
            // displace each other without end.
            seen[j] = true;
            // Take matchers greater_than(0) and equal_to(1) on {1, 5}. Element 0 first takes
            // matcher 0. Element 1 fits matcher 0 alone, so the recursion moves element 0 to
            // matcher 1, and matcher 0 goes to element 1. Plain first-come pairing would have left
            // 5 over.
            if(element_of[j] == no_element || augment(element_of[j], fits, seen, element_of, matcher_of)) {
                // A displaced element already has its new matcher from the recursive call, so just
                // this pair is written.
                element_of[j] = i;
                matcher_of[i] = j;
                return true;
            }
        }
        return false;
    }

    static constexpr std::size_t no_element = static_cast<std::size_t>(-1);
    std::tuple<M...> m_elements;
};

template<typename... U>
unordered_elements_matcher<matcher_t<U>...> unordered_elements_are(U&&... elements)
{
    return unordered_elements_matcher<matcher_t<U>...>(as_matcher(std::forward<U>(elements))...);
}

// ---------------------------------------------------------------------------
// Strings: std::string, std::string_view, C strings

namespace detail {

enum class text_relation { starts_with, ends_with, contains };

} // namespace detail

template<detail::text_relation R>
class text_matcher : public matcher_base<text_matcher<R>> {
public:
    explicit text_matcher(std::string part) : m_part(std::move(part)) {}
    template<typename S>
    bool match(S const& value) const
    {
        std::string const text = detail::as_string(value);
        // compare cuts its length to the text's end, so a text shorter than the prefix compares
        // unequal. For a suffix the size test must come first: the subtraction would wrap around
        // and compare would throw std::out_of_range. An empty part matches any text in all three
        // relations.
        if constexpr(R == detail::text_relation::starts_with)
            return text.compare(0, m_part.size(), m_part) == 0 && text.size() >= m_part.size();
        else if constexpr(R == detail::text_relation::ends_with)
            return text.size() >= m_part.size()
                   && text.compare(text.size() - m_part.size(), m_part.size(), m_part) == 0;
        else
            return text.find(m_part) != std::string::npos;
    }
    void describe(std::ostream& out) const
    {
        out << (R == detail::text_relation::starts_with ? "starts with "
                : R == detail::text_relation::ends_with ? "ends with "
                                                        : "contains ");
        detail::print_quoted(out, m_part);
    }
    // Where a prefix or a suffix stops agreeing.
    template<typename S>
    void explain(S const& value, std::ostream& out) const
    {
        std::string const text = detail::as_string(value);
        if constexpr(R != detail::text_relation::contains) {
            // Counts the characters that agree, from the front for a prefix and from the back for
            // a suffix. The position reported counts from the start of the text in both cases:
            // ends_with("cat") on "cut" agrees on one character and differs at 3 - 1 - 1 = 1.
            std::size_t agree = 0;
            bool const from_start = R == detail::text_relation::starts_with;
            while(agree < text.size() && agree < m_part.size()
                  && (from_start ? text[agree] == m_part[agree]
                                 : text[text.size() - 1 - agree] == m_part[m_part.size() - 1 - agree]))
                ++agree;
            // The text ran out before any disagreement, so it is a proper piece of the wanted
            // part: starts_with("abc") on "ab" gives "it is shorter: 2 characters".
            if(agree == text.size())
                out << "it is shorter: " << text.size() << " characters";
            else
                out << "it differs at position " << (from_start ? agree : text.size() - 1 - agree);
        }
    }

private:
    std::string m_part;
};

template<typename S>
text_matcher<detail::text_relation::starts_with> starts_with(S const& prefix)
{
    return text_matcher<detail::text_relation::starts_with>(detail::as_string(prefix));
}
template<typename S>
text_matcher<detail::text_relation::ends_with> ends_with(S const& suffix)
{
    return text_matcher<detail::text_relation::ends_with>(detail::as_string(suffix));
}
template<typename S>
text_matcher<detail::text_relation::contains> contains_substring(S const& part)
{
    return text_matcher<detail::text_relation::contains>(detail::as_string(part));
}

// The whole text matches an ECMAScript regular expression.
class regex_matcher : public matcher_base<regex_matcher> {
public:
    // m_regex is built from the member, not from the parameter, which has been moved from;
    // m_pattern must therefore stay declared before m_regex. A malformed pattern throws
    // std::regex_error here, when the matcher is made and before any value is tested.
    explicit regex_matcher(std::string pattern) : m_pattern(std::move(pattern)), m_regex(m_pattern) {}
    template<typename S>
    bool match(S const& value) const
    {
        // regex_match demands the whole text: the pattern "b" does not match "abc", but ".*b.*"
        // does. No match results are kept, so the temporary string may end with the call.
        return std::regex_match(detail::as_string(value), m_regex);
    }
    void describe(std::ostream& out) const
    {
        out << "matches the regular expression ";
        detail::print_quoted(out, m_pattern);
    }

private:
    std::string m_pattern;
    std::regex m_regex;
};

template<typename S>
regex_matcher matches(S const& pattern)
{
    return regex_matcher(detail::as_string(pattern));
}

// ---------------------------------------------------------------------------
// Floating-point values

namespace detail {

// The distance between two doubles in units in the last place: their
// positions among all doubles, ordered.
inline std::uint64_t ulp_distance(double a, double b)
{
    // A double's bits, read as an integer, rise with its magnitude, so negative values come out in
    // reverse order. Subtracting from the minimum turns them round: -0.0 has the minimum itself as
    // its bits and maps to 0, like +0.0, and the smallest negative double maps to -1. The result
    // stays in range. memcpy reads the bits without breaking the aliasing rules.
    auto const position = [](double v) {
        std::int64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    std::int64_t const pa = position(a), pb = position(b);
    // Positions of opposite sign can lie further apart than an int64 holds, so the difference is
    // taken unsigned, larger minus smaller. The smallest positive and smallest negative doubles
    // are 2 apart.
    return pa > pb ? static_cast<std::uint64_t>(pa) - static_cast<std::uint64_t>(pb)
                   : static_cast<std::uint64_t>(pb) - static_cast<std::uint64_t>(pa);
}

} // namespace detail

class within_abs_matcher : public matcher_base<within_abs_matcher> {
public:
    within_abs_matcher(double target, double margin) : m_target(target), m_margin(margin) {}
    template<typename T>
    bool match(T const& value) const
    {
        // The margin is included. A NaN makes the comparison false and so does not match. An
        // infinite target does not match even itself, because infinity minus infinity is NaN.
        // Values of other types are compared after conversion to double, with its precision.
        return std::fabs(static_cast<double>(value) - m_target) <= m_margin;
    }
    void describe(std::ostream& out) const
    {
        out << "is within ";
        detail::print(out, m_margin);
        out << " of ";
        detail::print(out, m_target);
    }
    template<typename T>
    void explain(T const& value, std::ostream& out) const
    {
        out << "it differs by ";
        detail::print(out, std::fabs(static_cast<double>(value) - m_target));
    }

private:
    double m_target;
    double m_margin;
};

inline within_abs_matcher within_abs(double target, double margin)
{
    return within_abs_matcher(target, margin);
}

// |value - target| at most `fraction` of the larger of |value| and |target|.
class within_rel_matcher : public matcher_base<within_rel_matcher> {
public:
    within_rel_matcher(double target, double fraction) : m_target(target), m_fraction(fraction) {}
    template<typename T>
    bool match(T const& value) const
    {
        double const v = static_cast<double>(value);
        // Scaling by the larger magnitude makes value and target interchangeable. With target 100
        // and fraction 0.1, 110 matches since 10 <= 11, and 112 does not since 12 > 11.2. Two
        // zeros match, as 0 <= 0.
        return std::fabs(v - m_target) <= m_fraction * std::fmax(std::fabs(v), std::fabs(m_target));
    }
    void describe(std::ostream& out) const
    {
        out << "is within a fraction ";
        detail::print(out, m_fraction);
        out << " of ";
        detail::print(out, m_target);
    }
    template<typename T>
    void explain(T const& value, std::ostream& out) const
    {
        double const v = static_cast<double>(value);
        double const larger = std::fmax(std::fabs(v), std::fabs(m_target));
        out << "it differs by a fraction ";
        // The same quotient that match bounds, so it can be read against the fraction: 112 against
        // 100 gives 12 / 112, about 0.107. The test avoids dividing by zero when both are zero.
        detail::print(out, larger > 0 ? std::fabs(v - m_target) / larger : 0.0);
    }

private:
    double m_target;
    double m_fraction;
};

inline within_rel_matcher within_rel(double target, double fraction)
{
    return within_rel_matcher(target, fraction);
}

class within_ulps_matcher : public matcher_base<within_ulps_matcher> {
public:
    within_ulps_matcher(double target, std::uint64_t ulps) : m_target(target), m_ulps(ulps) {}
    template<typename T>
    bool match(T const& value) const
    {
        double const v = static_cast<double>(value);
        // NaNs are ruled out first, because their bits have positions like any others and two
        // equal NaNs would be 0 apart. With 0 ULPs just equal values match, +0.0 and -0.0 among
        // them. Infinity is one step beyond the largest finite double.
        return !std::isnan(v) && !std::isnan(m_target) && detail::ulp_distance(v, m_target) <= m_ulps;
    }
    void describe(std::ostream& out) const
    {
        out << "is within " << m_ulps << " ULPs of ";
        detail::print(out, m_target);
    }
    template<typename T>
    void explain(T const& value, std::ostream& out) const
    {
        double const v = static_cast<double>(value);
        // Repeats the NaN test of match, since a distance would mean nothing here.
        if(std::isnan(v) || std::isnan(m_target))
            out << "NaN is within no distance of anything";
        else
            out << "it is " << detail::ulp_distance(v, m_target) << " ULPs away";
    }

private:
    double m_target;
    std::uint64_t m_ulps;
};

inline within_ulps_matcher within_ulps(double target, std::uint64_t ulps)
{
    return within_ulps_matcher(target, ulps);
}

// ---------------------------------------------------------------------------
// Any predicate, with the description it is shown with.

template<typename F>
class predicate_matcher : public matcher_base<predicate_matcher<F>> {
public:
    predicate_matcher(F f, std::string description) : m_f(std::move(f)), m_description(std::move(description)) {}
    template<typename T>
    bool match(T const& value) const
    {
        // match is const, so the callable needs a const call operator; a mutable lambda does not
        // compile. It may be called again for the same value when a composed matcher explains
        // itself, so its answer should not change between calls.
        return static_cast<bool>(m_f(value));
    }
    void describe(std::ostream& out) const { out << m_description; }

private:
    F m_f;
    std::string m_description;
};

// Decaying turns a function name into a pointer and copies or moves a lambda into the matcher;
// whatever the lambda captured by reference must outlive it. The description is used word for
// word, also inside "not (...)", so a phrase such as "is even" reads well.
template<typename F>
predicate_matcher<typename std::decay<F>::type> predicate(F&& f, std::string description)
{
    return predicate_matcher<typename std::decay<F>::type>(std::forward<F>(f), std::move(description));
}

} // namespace matchers

namespace test_tools {
namespace tt_detail {

// Writes the entry of ORVEX_CHECK_THAT: "check V DESCRIPTION failed [v]",
// then ". " and the explanation when there is one.
ORVEX_TEST_API void check_matched(bool passed, char const* value_descr, std::string const& description, std::string const& value,
                   std::string const& explanation, char const* file_name, std::size_t line_num, tool_level tl);

template<typename T, typename M>
void check_that(T const& value, M const& matcher, char const* value_descr, char const* file_name, std::size_t line_num,
                tool_level tl)
{
    static_assert(matchers::is_matcher<M>::value, "ORVEX_CHECK_THAT takes a matcher of orvex::matchers");
    bool const passed = matcher.match(value);
    // match has to run first, as its result decides. A true answer ends the check here, before any
    // text is built, which spares a settled check the cost of printing.
    if(settled_without_entry(passed, file_name, line_num, tl))
        return;
    std::ostringstream printed;
    std::string explanation;
    // A passed check can get this far too. It then reports an empty value and explanation, because
    // explain presumes a mismatch.
    if(!passed) {
        matchers::detail::print(printed, value);
        explanation = matchers::detail::explanation_of(matcher, value);
    }
    check_matched(passed, value_descr, matchers::detail::description_of(matcher), printed.str(), explanation,
                  file_name, line_num, tl);
}

} // namespace tt_detail
} // namespace test_tools

namespace matchers {

// Found by argument-dependent lookup from ORVEX_CHECK_THROW_WITH.
template<typename M, typename = typename std::enable_if<is_matcher<M>::value>::type>
void check_what_with(char const* what, M const& matcher, char const* expected_type, char const* file_name,
                     std::size_t line_num, test_tools::tt_detail::tool_level tl)
{
    // A null text is matched as the empty string. The matcher sees a std::string, so text
    // matchers, relations and size matchers all apply.
    std::string const text = what ? what : "";
    bool const passed = matcher.match(text);
    if(test_tools::tt_detail::settled_without_entry(passed, file_name, line_num, tl))
        return;
    std::string const description = detail::description_of(matcher);
    // As in check_that, a passed check is not explained. The strings are named locals so that the
    // pointers handed on below stay valid throughout the call.
    std::string const explanation = passed ? std::string() : detail::explanation_of(matcher, text);
    test_tools::tt_detail::check_thrown_what(passed, expected_type, text.c_str(), description.c_str(),
                                             explanation.c_str(), file_name, line_num, tl);
}

} // namespace matchers
} // namespace orvex

#pragma GCC diagnostic pop
ORVEX_TT_DESIGN_WARNINGS_ON

#define ORVEX_TT_THAT(TL, V, M, VD)                                                                                   \
    ::orvex::test_tools::tt_detail::check_that(V, M, VD, ORVEX_TT_FILE, __LINE__, ::orvex::test_tools::tt_detail::TL)
#define ORVEX_WARN_THAT(V, M) ORVEX_TT_THAT(WARN, (V), (M), #V)
#define ORVEX_CHECK_THAT(V, M) ORVEX_TT_THAT(CHECK, (V), (M), #V)
#define ORVEX_REQUIRE_THAT(V, M) ORVEX_TT_THAT(REQUIRE, (V), (M), #V)

#endif
