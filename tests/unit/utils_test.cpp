// The small value types: const_string and its two orders, the property
// holders, callback0, fixed_mapping, wrap_stringstream, custom_manip,
// singleton and the stream-state saver.
#include <orvex/io/ios_state.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/basic_cstring/compare.hpp>
#include <orvex/test/utils/basic_cstring/io.hpp>
#include <orvex/test/utils/callback.hpp>
#include <orvex/test/utils/class_properties.hpp>
#include <orvex/test/utils/custom_manip.hpp>
#include <orvex/test/utils/fixed_mapping.hpp>
#include <orvex/test/utils/trivial_singleton.hpp>
#include <orvex/test/utils/wrap_stringstream.hpp>

#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

using namespace orvex::unit_test;

namespace {

// Copies by pointer and length rather than up to a terminator, so views that stop inside a longer
// text, or that hold a zero character, come out exactly as they are.
std::string text_of(const_string s)
{
    return std::string(s.begin(), s.size());
}

// ---------------------------------------------------------------- const_string

TEST(ConstString, EmptyFormsShareTheNullString)
{
    char const* const null_text = nullptr;
    // The third form pairs a null pointer with length 5. The pointer decides: the result must be
    // empty, not five characters read from nowhere.
    const_string const forms[] = {const_string(), const_string(null_text), const_string(null_text, 5), const_string("")};
    for(const_string const& s : forms) {
        EXPECT_TRUE(s.is_empty());
        EXPECT_TRUE(s.empty());
        EXPECT_EQ(s.size(), 0u);
        EXPECT_TRUE(s == "");
        EXPECT_FALSE(s != "");
        EXPECT_EQ(first_char(s), '\0');
        ASSERT_NE(s.begin(), nullptr);
        EXPECT_EQ(s.begin(), s.end());
    }
    // The three that were given no text point at the one static empty string.
    EXPECT_EQ(forms[0].begin(), const_string::null_str());
    EXPECT_EQ(forms[1].begin(), const_string::null_str());
    EXPECT_EQ(forms[2].begin(), const_string::null_str());
    EXPECT_EQ(*const_string::null_str(), '\0');
}

TEST(ConstString, Construction)
{
    char const text[] = "abcdef";
    // The explicit length 4 keeps the zero inside the string. Built from the literal alone, it
    // would end at "xy" with size 2.
    std::string const owned("xy\0z", 4);

    const_string const from_ptr(text);
    // EXPECT_EQ on two char pointers compares addresses, not text, so this checks that the
    // const_string refers to the caller's array instead of a copy.
    EXPECT_EQ(from_ptr.begin(), text);
    EXPECT_EQ(from_ptr.size(), 6u);

    // A length needs no terminator and may stop short of it.
    const_string const from_len(text + 1, 3);
    EXPECT_EQ(text_of(from_len), "bcd");
    EXPECT_EQ(from_len[0], 'b');
    EXPECT_EQ(from_len[2], 'd');

    // From std::string: its characters, an embedded zero included.
    const_string const from_string(owned);
    // The view points into the buffer of owned, so owned has to outlive it and stay unmodified
    // while the view is in use.
    EXPECT_EQ(from_string.begin(), owned.c_str());
    EXPECT_EQ(from_string.size(), 4u);

    const_string assigned;
    assigned = "hello";
    EXPECT_EQ(text_of(assigned), "hello");
    assigned = from_len;
    // Assignment from another const_string takes over its position in the text: the result starts
    // at the same address, one past the start of the array.
    EXPECT_EQ(assigned.begin(), text + 1);
    char const* const null_text = nullptr;
    assigned = null_text;
    EXPECT_TRUE(assigned.is_empty());
}

TEST(ConstString, ClearAndTrimLeft)
{
    char const text[] = "abcd";
    // The text has four characters, so a trim of 3 leaves "d", 4 removes exactly everything, and 5
    // and 100 ask for more than there is and must stop at the end.
    struct {
        std::size_t trim;
        char const* rest;
    } const cases[] = {{0, "abcd"}, {1, "bcd"}, {3, "d"}, {4, ""}, {5, ""}, {100, ""}};
    for(auto const& c : cases) {
        const_string s(text);
        s.trim_left(c.trim);
        EXPECT_EQ(text_of(s), c.rest) << "trim_left(" << c.trim << ")";
        if(*c.rest == '\0') {
            EXPECT_TRUE(s.is_empty());
            EXPECT_EQ(s.begin(), s.end());
            // A trim that reaches the end clears: the end pointer stays put.
            EXPECT_EQ(s.end(), text + 4);
        }
    }

    const_string s(text);
    s.clear();
    EXPECT_TRUE(s.is_empty());
    // clear() moves the start up to the end instead of switching to the static empty string, so
    // both pointers land on the terminator at text + 4.
    EXPECT_EQ(s.begin(), text + 4);
    EXPECT_EQ(s.end(), text + 4);
}

TEST(ConstString, Equality)
{
    // The two halves hold the same characters at different addresses, so equality can pass only by
    // comparing contents.
    char const buffer[] = "abcabc";
    const_string const left(buffer, 3);
    const_string const right(buffer + 3, 3);
    EXPECT_TRUE(left == right);
    EXPECT_TRUE(left == "abc");
    EXPECT_TRUE("abc" == left);
    EXPECT_FALSE(left == "ab");
    EXPECT_FALSE(left == "abcd");
    EXPECT_FALSE(left == "abC");
    EXPECT_TRUE(left != "abC");
    EXPECT_TRUE("ab" != left);
    EXPECT_FALSE(left != right);
}

// Both orders put every shorter string first, whatever its characters.
TEST(ConstString, LengthFirstOrders)
{
    case_ins_less<char const> const ci_less;
    // Each pair is tested in both directions. False both ways means the two strings are equivalent
    // under that order, as "ABC" and "abc" are when case is ignored. For "b" and "C", plain order
    // puts 'C' (67) before 'b' (98), while the upper-cased 'B' (66) comes before 'C'.
    struct {
        char const* a;
        char const* b;
        bool a_less_b;    // under operator<
        bool b_less_a;
        bool ci_a_less_b; // under case_ins_less
        bool ci_b_less_a;
    } const cases[] = {
        {"z", "aa", true, false, true, false},
        {"zz", "aaa", true, false, true, false},
        {"", "a", true, false, true, false},
        {"ab", "ab", false, false, false, false},
        {"ab", "ac", true, false, true, false},
        // Letter case: ordered by the characters ('A' < 'a'), equivalent ignoring case.
        {"ABC", "abc", true, false, false, false},
        {"Warning", "wARNING", true, false, false, false},
        // Case-insensitive order compares upper-case letters: 'B' < 'C'.
        {"b", "C", false, true, true, false},
        // Characters compare as signed values: a byte above 0x7F sorts before 'a'.
        {"\xE9", "a", true, false, true, false},
    };
    for(auto const& c : cases) {
        const_string const a(c.a), b(c.b);
        // Adds the pair under test to any failure message from the four checks below, which
        // otherwise would not tell which row failed.
        SCOPED_TRACE(std::string("\"") + c.a + "\" vs \"" + c.b + "\"");
        EXPECT_EQ(a < b, c.a_less_b);
        EXPECT_EQ(b < a, c.b_less_a);
        EXPECT_EQ(ci_less(a, b), c.ci_a_less_b);
        EXPECT_EQ(ci_less(b, a), c.ci_b_less_a);
    }
}

TEST(ConstString, OutputUsesStreamWidthAndFill)
{
    char const text[] = "abcdef";
    std::ostringstream out;
    // A width of 6 around three characters gives three fill dots. Printing must use the width up,
    // as the built-in string output does; otherwise the ']' and the "de" that follow would be
    // padded too.
    out << '[' << std::setw(6) << std::setfill('.') << const_string(text, 3) << ']' << const_string(text + 3, 2);
    EXPECT_EQ(out.str(), "[...abc]de");

    std::string target("old content");
    assign_op(target, const_string(text + 2, 3), 0);
    // The target ends up as just the three characters from offset 2, so the old content is
    // replaced and not appended to.
    EXPECT_EQ(target, "cde");
}

// ---------------------------------------------------------------- properties

struct property_owner;

// write() is only declared here because property_owner is still incomplete. Its body follows that
// class, whose p_fixed in turn needs this type as its template argument.
struct property_writer {
    static void write(property_owner& o, int v);
};

struct property_owner {
    property_owner() : p_fixed(7), p_value(42), p_text(std::string("name")), p_flag(false) {}
    readonly_property<int, property_writer> p_fixed;
    readwrite_property<int> p_value;
    readwrite_property<std::string> p_text;
    readwrite_property<bool> p_flag;
};

// A class named as writer may use the holder's private setter.
void property_writer::write(property_owner& o, int v)
{
    o.p_fixed.set(v);
}

TEST(Properties, ReadAndWrite)
{
    property_owner o;

    // Binding to a plain int reference exercises the implicit conversion from the holder to its
    // value.
    int const& fixed = o.p_fixed;
    EXPECT_EQ(fixed, 7);
    EXPECT_EQ(o.p_fixed.get(), 7);
    EXPECT_EQ(*(&o.p_fixed), 7);
    EXPECT_TRUE(o.p_fixed == 7);
    EXPECT_TRUE(7 == o.p_fixed);
    EXPECT_TRUE(o.p_fixed != 8);
    EXPECT_FALSE(!o.p_fixed);
    // p_fixed goes from 7 to 0 through its writer, which flips the result of operator! from false
    // to true.
    property_writer::write(o, 0);
    EXPECT_TRUE(!o.p_fixed);

    o.p_value.set(3);
    EXPECT_EQ(o.p_value.get(), 3);
    o.p_value = 5;
    EXPECT_TRUE(o.p_value == 5);

    EXPECT_EQ(o.p_text->size(), 4u);
    // The arrow reaches the stored string itself, so the append changes the property in place:
    // "name" becomes "named", and the const access below sees size 5.
    o.p_text->append("d");
    EXPECT_TRUE(o.p_text == "named");
    property_owner const& co = o;
    EXPECT_EQ(co.p_text->size(), 5u);

    EXPECT_TRUE(!o.p_flag);
    o.p_flag.set(true);
    EXPECT_FALSE(!o.p_flag);

    std::ostringstream out;
    out << o.p_value << ' ' << o.p_text;
    EXPECT_EQ(out.str(), "5 named");

    // A default-constructed arithmetic property holds 0.
    readwrite_property<unsigned long> zero;
    EXPECT_EQ(zero.get(), 0u);
}

// ---------------------------------------------------------------- callback0

// Counts live copies of itself and calls.
struct counted_functor {
    explicit counted_functor(std::shared_ptr<int> calls, std::shared_ptr<int> live)
        : m_calls(std::move(calls)), m_live(std::move(live))
    {
        ++*m_live;
    }
    // Needs to be written out because the destructor decrements: a default copy would skip the
    // increment and leave the live count too low. Declaring it also suppresses the implicit move
    // constructor, so moves are counted here as well.
    counted_functor(counted_functor const& o) : m_calls(o.m_calls), m_live(o.m_live) { ++*m_live; }
    ~counted_functor() { --*m_live; }
    int operator()() { return ++*m_calls; }

    // Both counters are held by shared_ptr, so copies of the functor update the same integers and
    // the test can still read them after the last functor is gone.
    std::shared_ptr<int> m_calls;
    std::shared_ptr<int> m_live;
};

TEST(Callback0, CopiesShareOneFunctorCopy)
{
    auto calls = std::make_shared<int>(0);
    auto live = std::make_shared<int>(0);
    {
        // Held by pointer so that the first callback can be destroyed in the middle of the test
        // while the other two live on.
        std::unique_ptr<callback0<int>> first;
        callback0<int> second;
        {
            // The original functor dies at the end of this inner block, taking the live count from
            // 2 to 1. The callback must then work from its own copy.
            counted_functor f(calls, live);
            first.reset(new callback0<int>(f));
            ASSERT_EQ(*live, 2); // the original and the one copy in the holder
        }
        EXPECT_EQ(*live, 1);
        second = *first;
        callback0<int> third(second);
        // Still 1 after an assignment and a copy construction: copying a callback0 shares the held
        // functor instead of cloning it.
        EXPECT_EQ(*live, 1);

        // All three call the same functor object: its state is shared.
        EXPECT_EQ((*first)(), 1);
        EXPECT_EQ(second(), 2);
        EXPECT_EQ(third(), 3);

        // Destroying the first copy leaves the others callable.
        first.reset();
        EXPECT_EQ(*live, 1);
        EXPECT_EQ(second(), 4);
        EXPECT_EQ(third(), 5);
    }
    // The last copy took the holder and its functor with it.
    EXPECT_EQ(*live, 0);
    EXPECT_EQ(*calls, 5);
}

// Both functions below count into this variable, so a test that uses them has to reset it first.
int g_value_calls = 0;
int returns_value()
{
    return ++g_value_calls;
}
void returns_nothing()
{
    ++g_value_calls;
}

TEST(Callback0, UnusedDiscardsResults)
{
    g_value_calls = 0;
    // The same callback type takes a function returning int and one returning void. Either way the
    // call hands back an unused object and the function runs once.
    callback0<ut_detail::unused> from_value(&returns_value);
    callback0<ut_detail::unused> from_void(&returns_nothing);
    ut_detail::unused u1 = from_value();
    ut_detail::unused u2 = from_void();
    (void)u1;
    (void)u2;
    EXPECT_EQ(g_value_calls, 2);

    int captured = 0;
    // The capture is by reference, so the count reaches the local variable even though the
    // callback holds its own copy of the lambda.
    callback0<ut_detail::unused> lambda([&captured] { return ++captured; });
    lambda();
    lambda();
    EXPECT_EQ(captured, 2);
}

TEST(Callback0, EmptyAndAssigned)
{
    callback0<int> empty;
    EXPECT_TRUE(!empty);
    callback0<int> full([] { return 9; });
    EXPECT_FALSE(!full);
    empty = full;
    EXPECT_FALSE(!empty);
    EXPECT_EQ(empty(), 9);
    // Assigning an empty callback releases only this one's share. The functor stays alive through
    // the other callback, which still returns 9.
    full = callback0<int>();
    EXPECT_TRUE(!full);
    EXPECT_EQ(empty(), 9);
}

// A call of an empty callback ends the program with a message, with or
// without NDEBUG.
TEST(Callback0, CallOfAnEmptyOneAborts)
{
    callback0<int> const empty;
    // EXPECT_DEATH runs the call in a child process and matches its error output against the text
    // as a regular expression, so the test program itself survives the abort.
    EXPECT_DEATH(empty(), "Orvex.Test error: a callback0 that holds nothing was called");
}

// ---------------------------------------------------------------- fixed_mapping

TEST(FixedMapping, LookupWithInvalidValue)
{
    // Keys given out of order; the table sorts them.
    fixed_mapping<const_string, int> const exact("three", 3, "one", 1, "two", 2, "seventeen", 17, -1);
    // The third template argument decides which keys count as the same, so "WARNING" finds the
    // value 3 stored under "warning".
    fixed_mapping<const_string, int, case_ins_less<char const>> const nocase("warning", 3, "error", 4, "all", 0, -1);
    fixed_mapping<char, char const*> const chars('<', "&lt;", '&', "&amp;", '>', "&gt;", nullptr);
    // With no pairs at all, the lone argument is the invalid value and a lookup yields 99.
    fixed_mapping<int, int> const only_invalid(99);

    // Besides hits and case variants, the rows hold near misses: "tw" and "warnin" are one
    // character short of a key and "warnings" is one too long, and none of them may match.
    struct {
        char const* key;
        int exact;
        int nocase;
    } const cases[] = {
        {"one", 1, -1},       {"two", 2, -1},  {"three", 3, -1}, {"seventeen", 17, -1}, {"ONE", -1, -1},
        {"four", -1, -1},     {"", -1, -1},    {"tw", -1, -1},   {"warning", -1, 3},    {"WARNING", -1, 3},
        {"wArNiNg", -1, 3},   {"Error", -1, 4}, {"ALL", -1, 0},  {"warnings", -1, -1},  {"warnin", -1, -1},
    };
    for(auto const& c : cases) {
        EXPECT_EQ(exact[c.key], c.exact) << c.key;
        EXPECT_EQ(nocase[c.key], c.nocase) << c.key;
    }

    EXPECT_STREQ(chars['&'], "&amp;");
    EXPECT_STREQ(chars['>'], "&gt;");
    EXPECT_EQ(chars['a'], nullptr);
    EXPECT_EQ(only_invalid[5], 99);

    // Lookups return references into the table.
    EXPECT_EQ(&exact["nothing"], &exact["absent"]);
    EXPECT_EQ(&exact["one"], &exact["one"]);
}

TEST(FixedMapping, FifteenPairs)
{
    // The keys run downwards from 15 to 1, each mapped to ten times itself, and the final 0 is the
    // invalid value.
    fixed_mapping<int, int> const m(15, 150, 14, 140, 13, 130, 12, 120, 11, 110, 10, 100, 9, 90, 8, 80, 7, 70, 6, 60, 5,
                                    50, 4, 40, 3, 30, 2, 20, 1, 10, 0);
    for(int k = 1; k <= 15; ++k)
        EXPECT_EQ(m[k], 10 * k);
    // Keys 0 and 16 lie just outside the two ends of the table, where a search is most likely to
    // go wrong.
    EXPECT_EQ(m[0], 0);
    EXPECT_EQ(m[16], 0);
}

// ---------------------------------------------------------------- wrap_stringstream

TEST(WrapStringstream, AccumulatesAcrossStr)
{
    orvex::wrap_stringstream ws;
    ws << 'a' << 1;
    EXPECT_EQ(ws.str(), "a1");
    // The hex flag set here affects only what follows it, so 2.5 prints as usual and 255 becomes
    // "ff". Reading str() above did not reset the text, which continues after "a1".
    ws << " more " << 2.5 << std::hex << 255;
    EXPECT_EQ(ws.str(), "a1 more 2.5ff");
    EXPECT_EQ(ws.stream().str(), "a1 more 2.5ff");
    EXPECT_EQ(&ws.ref(), &ws);

    // A temporary works as the left side, and a wrapper can be written into another.
    EXPECT_EQ((orvex::wrap_stringstream().ref() << "x=" << 3).str(), "x=3");
    orvex::wrap_stringstream outer;
    outer << '[' << ws << ']';
    EXPECT_EQ(outer.str(), "[a1 more 2.5ff]");
}

// ---------------------------------------------------------------- custom_manip

struct star_t;
// The tag type needs no definition. It only makes this manipulator a distinct type, so that the
// output operator below is chosen for it and for no other tag.
typedef custom_manip<star_t> star;

} // namespace

namespace orvex {
namespace unit_test {

// Prints the next value between stars, then hands back the plain stream.
inline std::ostream& operator<<(custom_printer<custom_manip<star_t>> const& p, char const* value)
{
    // Dereferencing the printer gives the underlying stream. Returning that stream, not the
    // printer, limits the special form to one value.
    return *p << '*' << value << '*';
}

} // namespace unit_test
} // namespace orvex

namespace {

TEST(CustomManip, PrintsNextValueSpecially)
{
    std::ostringstream out;
    // Only the value right after each star() is wrapped: "b" becomes "*b*" and "d" becomes "*d*",
    // while "c" and 1 go through the ordinary operators.
    out << "a" << star() << "b" << "c" << 1 << star() << "d";
    EXPECT_EQ(out.str(), "a*b*c1*d*");

    custom_printer<custom_manip<star_t>> const p = out << star();
    EXPECT_EQ(&*p, static_cast<std::ostream*>(&out));
}

// ---------------------------------------------------------------- singleton

int g_probe_constructed = 0;

// Passes itself to the base so that instance() can return the derived type. The constructor is
// private, and the friend declaration is what lets the base build the object.
class probe_singleton : public singleton<probe_singleton> {
public:
    int m_value = 0;

private:
    friend class singleton<probe_singleton>;
    probe_singleton() { ++g_probe_constructed; }
};

TEST(Singleton, OneInstanceBuiltOnFirstUse)
{
    // Holds only while nothing earlier in the same process has called instance(), so other tests
    // must not touch this class.
    EXPECT_EQ(g_probe_constructed, 0);
    probe_singleton& a = probe_singleton::instance();
    EXPECT_EQ(g_probe_constructed, 1);
    // Written through one reference and read back through the other below, which shows shared
    // state as well as equal addresses.
    a.m_value = 11;
    probe_singleton& b = probe_singleton::instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.m_value, 11);
    EXPECT_EQ(g_probe_constructed, 1);
}

// ---------------------------------------------------------------- ios_base_all_saver

TEST(IosBaseAllSaver, RestoresFlagsPrecisionAndWidthButNotFill)
{
    std::ostringstream out;
    out.flags(std::ios_base::dec | std::ios_base::left);
    out.precision(3);
    out.width(7);
    out.fill('.');
    std::ios_base::fmtflags const flags = out.flags();
    {
        // The saver has to be created after the setup above, since the state it finds at
        // construction is what it puts back.
        orvex::io::ios_base_all_saver saver(out);
        // Nothing is printed after setw, so the width of 2 stays pending and the restore has a
        // changed width to undo.
        out << std::hex << std::showbase << std::setprecision(9) << std::setw(2) << std::setfill('#');
        saver.restore();
        EXPECT_EQ(out.flags(), flags);
        EXPECT_EQ(out.precision(), 3);
        EXPECT_EQ(out.width(), 7);
        EXPECT_EQ(out.fill(), '#');

        // Changes the state again after the explicit restore, so the checks after the block can
        // pass only if the destructor restores a second time.
        out << std::scientific << std::setprecision(1) << std::setw(30);
    }
    // The destructor restores as well.
    EXPECT_EQ(out.flags(), flags);
    EXPECT_EQ(out.precision(), 3);
    EXPECT_EQ(out.width(), 7);
    EXPECT_EQ(out.fill(), '#');

    // Uses the restored state in real output: decimal, left-aligned, width 7. "12" takes two
    // places and the other five are filled with '#', the fill character left over from the block.
    out << 12;
    EXPECT_EQ(out.str(), "12#####");
}

} // namespace
