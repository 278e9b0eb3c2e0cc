// Every check macro at the three levels, passing and failing, with the
// values they print, each form in an unbraced if/else, and operands with
// side effects. A heading line starts each group; the notice printer shows
// what each check counted.
#include "notices.hpp"

#include <orvex/test/unit_test.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Goes to std::cout, the stream the notice printer also writes to, so a heading stays in order
// with the notices below it.
void section(char const* name)
{
    std::cout << "## " << name << "\n";
}

// Returns the verdict together with a text, which is filled in only on failure: 3 gives "3 is
// odd". Comparing the remainder with 0 also suits negative values, since -3 % 2 is -1.
orvex::test_tools::predicate_result is_even(int v)
{
    orvex::test_tools::predicate_result pr(v % 2 == 0);
    if(!pr)
        pr.message() << v << " is odd";
    return pr;
}

bool positive(int v)
{
    return v > 0;
}
bool ordered(int a, int b)
{
    return a < b;
}
bool all_same(int a, int b, int c)
{
    return a == b && b == c;
}
bool sum_is(int a, int b, int c, int sum)
{
    return a + b + c == sum;
}
bool increasing(int a, int b, int c, int d, int e)
{
    return a < b && b < c && c < d && d < e;
}
orvex::test_tools::predicate_result differ(int a, int b)
{
    orvex::test_tools::predicate_result pr(a != b);
    if(!pr)
        pr.message() << "both are " << a;
    return pr;
}
// With the std::string on the left this compares characters, not addresses. The pointer must not
// be null.
bool same_text(char const* a, std::string const& b)
{
    return b == a;
}
bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void thrower()
{
    throw std::runtime_error("boom");
}
void quiet() {}

// Wrapping what() in a std::string compares the text; two bare char pointers would compare
// addresses.
bool says_boom(std::runtime_error const& e)
{
    return std::string(e.what()) == "boom";
}
bool says_bang(std::runtime_error const& e)
{
    return std::string(e.what()) == "bang";
}

// Has equality but no stream operator, so a check can compare two of these yet cannot print them
// with <<.
struct opaque {
    int v;
    bool operator==(opaque const& o) const { return v == o.v; }
};

// A scoped enumeration does not convert to int by itself, so << has nothing to print it with
// either.
enum class color { red, green };

#define CHECKS_ERROR_TYPE std::runtime_error

struct point {
    int x;
    int y;
    bool operator==(point const& o) const { return x == o.x && y == o.y; }
};
// Kept in the namespace of point so that argument-dependent lookup finds it from inside the
// library's templates.
std::ostream& operator<<(std::ostream& ostr, point const& p)
{
    return ostr << "(" << p.x << "," << p.y << ")";
}
// Builds a point inside parentheses. Written as point{1, 2} in a macro call, the comma would split
// it into two arguments, because braces do not protect commas from the preprocessor.
point point_at(int x, int y)
{
    return point{x, y};
}

// Shared by the counting helpers below. COUNT_CALLS sets it to zero before its statement and
// prints it afterwards, so calls made outside that macro do not disturb a later count.
int s_calls = 0;
int counted_int(int v)
{
    ++s_calls;
    return v;
}
int const* counted(int const* p)
{
    ++s_calls;
    return p;
}
// Counts how often the predicate expression is evaluated, not how often the predicate runs: the
// returned function leaves the counter alone.
bool (*pick_predicate())(int)
{
    ++s_calls;
    return &positive;
}
void counted_throw()
{
    // Counted before the throw, as nothing after it would run.
    ++s_calls;
    throw std::runtime_error("boom");
}
void counted_quiet()
{
    ++s_calls;
}
// Counts its own calls, so in an exception check the total covers both the tested statement and
// the predicate.
bool counted_says_boom(std::runtime_error const& e)
{
    ++s_calls;
    return says_boom(e);
}

} // namespace

// Runs one check and reports how often its operands were evaluated.
#define COUNT_CALLS(statement)                                                                                       \
    do {                                                                                                              \
        s_calls = 0;                                                                                                  \
        statement;                                                                                                    \
        std::cout << "evaluations: " << s_calls << "\n";                                                              \
    } while(false)

int test_main(int, char*[])
{
    // Must come before the first check, or the notices of earlier checks would be lost.
    print_notices();
    int a = 1;
    int b = 2;

    section("plain");
    ORVEX_WARN(a < b);
    ORVEX_WARN(a > b);
    ORVEX_CHECK(a < b);
    ORVEX_CHECK(a > b);
    // The guard catches execution_aborted, so a failed fatal check does not leave test_main and
    // skip the remaining groups.
    CHECKS_GUARD(ORVEX_REQUIRE(a < b));
    CHECKS_GUARD(ORVEX_REQUIRE(a > b));
    ORVEX_CHECK(is_even(4));
    ORVEX_CHECK(is_even(3));
    // The comma sits inside the call's parentheses, so the macro still sees one argument. The
    // larger value is 2, so the check fails.
    ORVEX_CHECK(std::max(a, b) == 1);

    section("message");
    // The message operand is a chain of << pieces, not a finished string; here it yields "a is 1".
    ORVEX_WARN_MESSAGE(a == 1, "a is " << a);
    ORVEX_WARN_MESSAGE(a == 2, "a is " << a);
    ORVEX_CHECK_MESSAGE(a == 1, "a is " << a);
    ORVEX_CHECK_MESSAGE(a == 2, "a is " << a);
    CHECKS_GUARD(ORVEX_REQUIRE_MESSAGE(a == 1, "a is " << a));
    CHECKS_GUARD(ORVEX_REQUIRE_MESSAGE(a == 2, "a is " << a));
    ORVEX_CHECK_MESSAGE(is_even(3), "three");
    ORVEX_ERROR("bad " << a);
    CHECKS_GUARD(ORVEX_FAIL("worse " << b));
    ORVEX_MESSAGE("note " << b);
    ORVEX_CHECKPOINT("mark " << b);

    section("equal");
    ORVEX_WARN_EQUAL(a, 1);
    ORVEX_WARN_EQUAL(a, b);
    ORVEX_CHECK_EQUAL(a, 1);
    ORVEX_CHECK_EQUAL(a, b);
    CHECKS_GUARD(ORVEX_REQUIRE_EQUAL(a, 1));
    CHECKS_GUARD(ORVEX_REQUIRE_EQUAL(a, b));
    // The array and the literal hold the same characters at different addresses, so comparing
    // contents and comparing pointers give different answers.
    char buffer[] = "text";
    char const* literal = "text";
    char const* null_text = nullptr;
    ORVEX_CHECK_EQUAL(buffer, literal);
    ORVEX_CHECK_EQUAL(literal, "other");
    // Null operands cannot go to a function such as std::strcmp, which needs real strings. The
    // pairs set null against null and null against an empty string, which is not the same thing.
    ORVEX_CHECK_EQUAL(null_text, null_text);
    ORVEX_CHECK_EQUAL(null_text, "");
    std::string const s = "abc";
    ORVEX_CHECK_EQUAL(s, "abc");
    ORVEX_CHECK_EQUAL(s, "abd");
    ORVEX_CHECK_EQUAL(s.size(), 3);
    wchar_t const* wide = L"wide";
    wchar_t const* null_wide = nullptr;
    ORVEX_CHECK_EQUAL(wide, L"wide");
    ORVEX_CHECK_EQUAL(wide, L"wider");
    ORVEX_CHECK_EQUAL(null_wide, L"x");

    section("printed values");
    char const c = 'a';
    ORVEX_CHECK_EQUAL(c, 'b');
    // Control characters have no visible form, and a zero character would end a C string, so these
    // values test how a character is printed as well as compared.
    ORVEX_CHECK_EQUAL('\t', 'x');
    ORVEX_CHECK_EQUAL('\0', '\n');
    // 0x80 lies outside ASCII and becomes negative where plain char is signed.
    char const high = static_cast<char>(0x80);
    ORVEX_CHECK_EQUAL(high, 'x');
    // Streams print unsigned and signed char as characters, not numbers: in ASCII 65 is a letter
    // and the 10 below is a newline.
    unsigned char const uc = 65;
    ORVEX_CHECK_EQUAL(uc, static_cast<unsigned char>(0));
    signed char const sc = 'z';
    ORVEX_CHECK_EQUAL(sc, static_cast<signed char>(10));
    ORVEX_CHECK_EQUAL(true, false);
    // The sum is 0.30000000000000004 as a double, so the two values look alike unless about 17
    // significant digits are printed.
    ORVEX_CHECK_EQUAL(0.1 + 0.2, 0.3);
    ORVEX_CHECK_EQUAL(0.1f, 0.2f);
    ORVEX_CHECK_EQUAL(1e20, -0.0);
    ORVEX_CHECK_EQUAL(1.0 / 3, 2.5L);
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal to everything, itself included.
    ORVEX_CHECK_EQUAL(-inf, nan);
    ORVEX_CHECK_EQUAL(literal, nullptr);
    ORVEX_CHECK_EQUAL(opaque{1}, opaque{2});
    ORVEX_CHECK_EQUAL(color::red, color::green);
    ORVEX_CHECK_EQUAL(point_at(1, 2), point_at(2, 1));
    ORVEX_CHECK_EQUAL(std::string_view("ab"), std::string_view("ac"));
    ORVEX_CHECK_EQUAL(std::wstring(L"w\u00e9"), std::wstring(L"w"));
    ORVEX_CHECK_EQUAL(L'a', L'b');
    ORVEX_CHECK_EQUAL(U'\u00e9', U'e');
    ORVEX_CHECK_EQUAL(wide, L"caf\u00e9");
    // Mixed width and signedness: -5 against 5, where the right operand is usually a character
    // type to a stream.
    ORVEX_CHECK_EQUAL(std::int64_t(-5), std::uint8_t(5));

    section("close");
    double const x = 1.0;
    double const y = 1.001;
    // The gap is 0.001, which is 0.1 percent of x. Read as percentages, the tolerance 0.2 admits
    // it and 0.05 does not.
    ORVEX_WARN_CLOSE(x, y, 0.2);
    ORVEX_WARN_CLOSE(x, y, 0.05);
    ORVEX_CHECK_CLOSE(x, y, 0.2);
    ORVEX_CHECK_CLOSE(x, y, 0.05);
    CHECKS_GUARD(ORVEX_REQUIRE_CLOSE(x, y, 0.2));
    CHECKS_GUARD(ORVEX_REQUIRE_CLOSE(x, y, 0.05));
    // The gap of 1 is 1 percent of 100 but about 0.9901 percent of 101. Tolerance 1 covers both
    // ratios; 0.99 on the next line covers neither.
    ORVEX_CHECK_CLOSE(100, 101, 1);
    ORVEX_CHECK_CLOSE(101, 100, 0.99);
    // Subtracting equal infinities gives NaN, so a test based on the difference alone cannot see
    // that they match.
    ORVEX_CHECK_CLOSE(inf, inf, 1.0);
    ORVEX_CHECK_CLOSE(inf, -inf, 1.0);
    ORVEX_CHECK_CLOSE(nan, nan, 1.0);
    ORVEX_CHECK_CLOSE(0.0, 0.0, 0.0);
    // Against zero a relative gap has no finite value, and against the larger operand it is 100
    // percent, above the tolerance either way.
    ORVEX_CHECK_CLOSE(0.0, 1e-300, 50.0);
    double const huge = std::numeric_limits<double>::max();
    // The difference overflows to infinity, although the true gap is 200 percent of either
    // magnitude.
    ORVEX_CHECK_CLOSE(huge, -huge, 100.0);
    // Widened to double, 0.1f is off by about 1.5e-6 percent, inside the tolerance of 1e-5
    // percent.
    ORVEX_CHECK_CLOSE(0.1f, 0.1, 1e-5);

    section("small");
    double const tiny = std::numeric_limits<double>::denorm_min();
    ORVEX_WARN_SMALL(x / 1000, 0.01);
    ORVEX_WARN_SMALL(-x / 2, 0.01);
    ORVEX_CHECK_SMALL(x / 1000, 0.01);
    ORVEX_CHECK_SMALL(-x / 2, 0.01);
    CHECKS_GUARD(ORVEX_REQUIRE_SMALL(x / 1000, 0.01));
    CHECKS_GUARD(ORVEX_REQUIRE_SMALL(-x / 2, 0.01));
    ORVEX_CHECK_SMALL(-0.0, 0.0);
    ORVEX_CHECK_SMALL(tiny, 0.0);
    // A magnitude equal to the tolerance tells an inclusive bound from an exclusive one; the last
    // two lines of this group do the same with infinity and with integers.
    ORVEX_CHECK_SMALL(tiny, tiny);
    // Comparisons with NaN are false, so "not above the bound" and "within the bound" give
    // opposite answers here.
    ORVEX_CHECK_SMALL(nan, huge);
    ORVEX_CHECK_SMALL(-inf, inf);
    ORVEX_CHECK_SMALL(-3, 3);

    section("bitwise");
    ORVEX_WARN_BITWISE_EQUAL(0x0F, 15);
    ORVEX_WARN_BITWISE_EQUAL(0x0F, 0x0E);
    ORVEX_CHECK_BITWISE_EQUAL(0x0F, 15);
    // 01111 against 10110 differs in bits 0, 3 and 4.
    ORVEX_CHECK_BITWISE_EQUAL(0x0F, 0x16);
    CHECKS_GUARD(ORVEX_REQUIRE_BITWISE_EQUAL(0x0F, 15));
    CHECKS_GUARD(ORVEX_REQUIRE_BITWISE_EQUAL(0x0F, 0x16));
    ORVEX_CHECK_BITWISE_EQUAL(static_cast<signed char>(-1), -1);
    // Both operands hold the same eight bits, yet they promote to the ints 255 and -1. The next
    // line adds a difference in width.
    ORVEX_CHECK_BITWISE_EQUAL(static_cast<unsigned char>(0xFF), static_cast<signed char>(-1));
    ORVEX_CHECK_BITWISE_EQUAL(static_cast<unsigned char>(0xFF), static_cast<short>(-1));
    // Bits 0 and 63 differ. The right operand is an int, so reaching the top bit takes 64-bit
    // arithmetic.
    ORVEX_CHECK_BITWISE_EQUAL(0x8000000000000001ULL, 0);

    section("predicate");
    ORVEX_WARN_PREDICATE(positive, a);
    ORVEX_WARN_PREDICATE(positive, -a);
    ORVEX_CHECK_PREDICATE(ordered, a, b);
    ORVEX_CHECK_PREDICATE(ordered, b, a);
    CHECKS_GUARD(ORVEX_REQUIRE_PREDICATE(all_same, a, a, a));
    CHECKS_GUARD(ORVEX_REQUIRE_PREDICATE(all_same, a, a, b));
    ORVEX_CHECK_PREDICATE(sum_is, a, b, 3, 6);
    ORVEX_CHECK_PREDICATE(sum_is, a, b, 3, 7);
    ORVEX_CHECK_PREDICATE(increasing, 1, 2, 3, 4, 5);
    // The last argument is 3, which breaks the order after 4; being an expression, its source text
    // differs from its value.
    ORVEX_CHECK_PREDICATE(increasing, 1, 2, 3, 4, a + 2);
    ORVEX_CHECK_PREDICATE(differ, a, a);
    ORVEX_CHECK_PREDICATE(same_text, "x", std::string("y"));
    ORVEX_CHECK_PREDICATE(is_letter, '\n');
    // A lambda is an object of its own unnamed type, so the predicate need not be a function
    // pointer.
    ORVEX_CHECK_PREDICATE(([](int v) { return v > 5; }), a);

    section("collections");
    std::vector<int> const v1{1, 2, 3};
    std::vector<int> const v2{1, 2, 3};
    std::vector<int> const v3{1, 5, 3, 4};
    std::vector<int> const v4{1, 2};
    ORVEX_WARN_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v2.begin(), v2.end());
    // The ranges differ at index 1, 2 against 5, and also in length.
    ORVEX_WARN_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v3.begin(), v3.end());
    ORVEX_CHECK_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v2.begin(), v2.end());
    ORVEX_CHECK_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v3.begin(), v3.end());
    CHECKS_GUARD(ORVEX_REQUIRE_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v2.begin(), v2.end()));
    CHECKS_GUARD(ORVEX_REQUIRE_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v3.begin(), v3.end()));
    // One range is a prefix of the other, so only the length differs. The next line swaps the
    // sides, and the one after compares two empty ranges.
    ORVEX_CHECK_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v4.begin(), v4.end());
    ORVEX_CHECK_EQUAL_COLLECTIONS(v4.begin(), v4.end(), v1.begin(), v1.end());
    ORVEX_CHECK_EQUAL_COLLECTIONS(v4.begin(), v4.begin(), v1.begin(), v1.begin());
    std::vector<int> v5{1, 2, 3};
    // v5 is not const, so its begin and cend have different iterator types.
    ORVEX_CHECK_EQUAL_COLLECTIONS(v5.begin(), v5.cend(), v1.cbegin(), v1.end());
    std::string const s1 = "\n.........\n";
    std::string const s2 = "x.........x";
    ORVEX_CHECK_EQUAL_COLLECTIONS(s1.begin(), s1.end(), s2.begin(), s2.end());
    int const arr1[] = {1, 2};
    int const arr2[] = {1, 3};
    ORVEX_CHECK_EQUAL_COLLECTIONS(arr1, arr1 + 2, arr2, arr2 + 2);

    section("exceptions");
    ORVEX_WARN_THROW(thrower(), std::runtime_error);
    ORVEX_WARN_THROW(quiet(), std::runtime_error);
    ORVEX_CHECK_THROW(thrower(), std::runtime_error);
    ORVEX_CHECK_THROW(quiet(), std::runtime_error);
    CHECKS_GUARD(ORVEX_REQUIRE_THROW(thrower(), std::runtime_error));
    CHECKS_GUARD(ORVEX_REQUIRE_THROW(quiet(), std::runtime_error));
    // A handler for a base class also catches the derived exception.
    ORVEX_CHECK_THROW(thrower(), std::exception);
    ORVEX_CHECK_THROW(throw 5, int);
    ORVEX_WARN_NO_THROW(quiet());
    ORVEX_WARN_NO_THROW(thrower());
    ORVEX_CHECK_NO_THROW(quiet());
    // An int is not derived from std::exception, so a handler for that class alone would miss it.
    ORVEX_CHECK_NO_THROW(throw 5);
    CHECKS_GUARD(ORVEX_REQUIRE_NO_THROW(quiet()));
    CHECKS_GUARD(ORVEX_REQUIRE_NO_THROW(thrower()));
    // Three outcomes, repeated at each level: the right exception accepted, the right exception
    // rejected by the predicate, and no exception for the predicate to judge.
    ORVEX_WARN_EXCEPTION(thrower(), std::runtime_error, says_boom);
    ORVEX_WARN_EXCEPTION(thrower(), std::runtime_error, says_bang);
    ORVEX_WARN_EXCEPTION(quiet(), std::runtime_error, says_boom);
    ORVEX_CHECK_EXCEPTION(thrower(), std::runtime_error, says_boom);
    ORVEX_CHECK_EXCEPTION(thrower(), std::runtime_error, says_bang);
    ORVEX_CHECK_EXCEPTION(quiet(), std::runtime_error, says_boom);
    CHECKS_GUARD(ORVEX_REQUIRE_EXCEPTION(thrower(), std::runtime_error, says_boom));
    CHECKS_GUARD(ORVEX_REQUIRE_EXCEPTION(thrower(), std::runtime_error, says_bang));
    CHECKS_GUARD(ORVEX_REQUIRE_EXCEPTION(quiet(), std::runtime_error, says_boom));

    section("is defined");
#define CHECKS_DEFINED_EMPTY
#define CHECKS_DEFINED_ONE 1
    // The macro is defined but expands to nothing, so being defined must be told apart from having
    // a value.
    ORVEX_CHECK(ORVEX_IS_DEFINED(CHECKS_DEFINED_EMPTY));
    ORVEX_CHECK(ORVEX_IS_DEFINED(CHECKS_DEFINED_ONE));
    ORVEX_CHECK(ORVEX_IS_DEFINED(CHECKS_NOT_DEFINED));

    section("source text");
// Here the spelling differs from the expansion, so the printed text shows whether an operand was
// turned into a string before or after macro expansion.
#define CHECKS_SEVEN 7
#define CHECKS_LESS(x, y) ((x) < (y))
    ORVEX_CHECK(CHECKS_LESS(CHECKS_SEVEN, a));
    ORVEX_CHECK_EQUAL(CHECKS_SEVEN, a);
    ORVEX_CHECK_CLOSE(CHECKS_SEVEN, a, CHECKS_SEVEN);
    ORVEX_CHECK_SMALL(CHECKS_SEVEN, a);
    ORVEX_CHECK_BITWISE_EQUAL(CHECKS_SEVEN, a);
    ORVEX_CHECK_PREDICATE(ordered, CHECKS_SEVEN, a);
    // Commas appear in a character literal, a nested call and a string that also has an unmatched
    // parenthesis, and 1'000 contains a lone quote. Splitting the argument text at plain commas
    // would go wrong. The sum is far above 4, so the check fails.
    ORVEX_CHECK_PREDICATE(sum_is, 1'000, ',', CHECKS_LESS(a, b), int(std::string("x,(y").size()));
    // CHECKS_SEVEN / 7 is 1, so the left range starts at the second element: 2, 3 against 1, 2, 3.
    ORVEX_CHECK_EQUAL_COLLECTIONS(v1.begin() + CHECKS_SEVEN / 7, v1.end(), v2.begin(), v2.end());
    ORVEX_CHECK_THROW(thrower(), CHECKS_ERROR_TYPE);

    section("unbraced if/else");
    bool const no = false;
    // A macro that expanded to a bare if, or to a block followed by a semicolon, would capture the
    // else or fail to compile. The checks in the untaken branches would all fail, so a wrongly
    // bound else shows in the output.
    if(no) ORVEX_CHECK(false); else ORVEX_CHECK(true);
    if(no) ORVEX_CHECK_MESSAGE(false, "if"); else ORVEX_CHECK_MESSAGE(true, "else");
    if(no) ORVEX_ERROR("if"); else ORVEX_MESSAGE("else");
    if(no) ORVEX_FAIL("if"); else ORVEX_CHECKPOINT("else");
    if(no) ORVEX_CHECK_EQUAL(1, 2); else ORVEX_CHECK_EQUAL(2, 2);
    if(no) ORVEX_CHECK_CLOSE(1.0, 2.0, 1.0); else ORVEX_CHECK_CLOSE(2.0, 2.0, 1.0);
    if(no) ORVEX_CHECK_SMALL(1.0, 0.5); else ORVEX_CHECK_SMALL(0.25, 0.5);
    if(no) ORVEX_CHECK_BITWISE_EQUAL(1, 2); else ORVEX_CHECK_BITWISE_EQUAL(2, 2);
    if(no) ORVEX_CHECK_PREDICATE(positive, -1); else ORVEX_CHECK_PREDICATE(positive, 1);
    if(no) ORVEX_CHECK_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v3.begin(), v3.end());
    else ORVEX_CHECK_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v2.begin(), v2.end());
    if(no) ORVEX_CHECK_THROW(quiet(), std::exception); else ORVEX_CHECK_THROW(thrower(), std::exception);
    if(no) ORVEX_CHECK_NO_THROW(thrower()); else ORVEX_CHECK_NO_THROW(quiet());
    if(no) ORVEX_CHECK_EXCEPTION(quiet(), std::runtime_error, says_boom);
    else ORVEX_CHECK_EXCEPTION(thrower(), std::runtime_error, says_boom);

    section("evaluated once");
    int const numbers[] = {1, 2, 3};
    int const* const n0 = numbers;
    int const* const n1 = numbers + 1;
    // One past the last element: valid as an end, never to be dereferenced.
    int const* const n3 = numbers + 3;
    COUNT_CALLS(ORVEX_CHECK(counted_int(1) == 1));
    COUNT_CALLS(ORVEX_CHECK(counted_int(1) == 2));
    // The message has a counted call too, so the total shows whether a passing check evaluates its
    // message: 1 if not, 2 if so.
    COUNT_CALLS(ORVEX_CHECK_MESSAGE(counted_int(1) == 1, "value is " << counted_int(1)));
    COUNT_CALLS(ORVEX_CHECK_MESSAGE(counted_int(1) == 2, "value is " << counted_int(1)));
    COUNT_CALLS(ORVEX_CHECK_EQUAL(counted_int(1), counted_int(1)));
    COUNT_CALLS(ORVEX_CHECK_EQUAL(counted_int(1), counted_int(2)));
    // The tolerance is counted as well, so single evaluation gives 3.
    COUNT_CALLS(ORVEX_CHECK_CLOSE(counted_int(100), counted_int(100), counted_int(1)));
    COUNT_CALLS(ORVEX_CHECK_CLOSE(counted_int(100), counted_int(200), counted_int(1)));
    COUNT_CALLS(ORVEX_CHECK_SMALL(counted_int(1), counted_int(2)));
    COUNT_CALLS(ORVEX_CHECK_SMALL(counted_int(3), counted_int(2)));
    COUNT_CALLS(ORVEX_CHECK_BITWISE_EQUAL(counted_int(6), counted_int(6)));
    COUNT_CALLS(ORVEX_CHECK_BITWISE_EQUAL(counted_int(6), counted_int(5)));
    // One call picks the predicate and one makes the argument, so single evaluation gives 2.
    COUNT_CALLS(ORVEX_CHECK_PREDICATE(pick_predicate(), counted_int(1)));
    COUNT_CALLS(ORVEX_CHECK_PREDICATE(pick_predicate(), counted_int(-1)));
    COUNT_CALLS(ORVEX_CHECK_PREDICATE(sum_is, counted_int(1), counted_int(2), counted_int(3), counted_int(6)));
    COUNT_CALLS(ORVEX_CHECK_PREDICATE(sum_is, counted_int(1), counted_int(2), counted_int(3), counted_int(7)));
    COUNT_CALLS(ORVEX_CHECK_EQUAL_COLLECTIONS(counted(n0), counted(n3), counted(n0), counted(n3)));
    COUNT_CALLS(ORVEX_CHECK_EQUAL_COLLECTIONS(counted(n0), counted(n3), counted(n1), counted(n3)));
    COUNT_CALLS(ORVEX_CHECK_THROW(counted_throw(), std::runtime_error));
    COUNT_CALLS(ORVEX_CHECK_THROW(counted_quiet(), std::runtime_error));
    COUNT_CALLS(ORVEX_CHECK_NO_THROW(counted_quiet()));
    COUNT_CALLS(ORVEX_CHECK_NO_THROW(counted_throw()));
    COUNT_CALLS(ORVEX_CHECK_EXCEPTION(counted_throw(), std::runtime_error, counted_says_boom));
    // Nothing is thrown, so there is no exception to hand to the predicate and only the statement
    // can count.
    COUNT_CALLS(ORVEX_CHECK_EXCEPTION(counted_quiet(), std::runtime_error, counted_says_boom));
    COUNT_CALLS(ORVEX_MESSAGE("message " << counted_int(1)));
    COUNT_CALLS(ORVEX_CHECKPOINT("checkpoint " << counted_int(1)));

    // Every check starts its entry from the stream state the log saved,
    // whether the log shows the entry or not.
    section("stream state");
    // std::hex stays in force until changed, so the 255 after the check prints as ff if the format
    // survived and as 255 if decimal was restored. It is set again before the second check so that
    // both start alike.
    std::cout << std::hex;
    ORVEX_CHECK(b > a);
    std::cout << 255 << "\n";
    std::cout << std::hex;
    ORVEX_WARN(b < a);
    std::cout << 255 << "\n";

    section("end");
    // Many checks above fail on purpose; zero only says that test_main itself reached its end.
    return 0;
}
