// Every public header, and every macro of the checks and the declarations,
// under a strict user warning set: the headers are included with -I, so
// their warnings are the user's.
#include <orvex/cstdlib.hpp>
#include <orvex/test/matchers.hpp>
#include <orvex/test/unit_test.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

bool is_positive(int value)
{
    return value > 0;
}

// The parameter is unnamed because it is not used. As this accepts every std::exception, the
// EXCEPTION checks below depend on the type caught: std::runtime_error derives from it.
bool any_error(std::exception const&)
{
    return true;
}

// Code placed after a call in the same block is unreachable, which the throw macros must bear
// without a warning.
[[noreturn]] void fails()
{
    throw std::runtime_error("fails");
}

// No pointer or non-const reference can be bound to a bit-field, so a macro has to take its
// operand another way. Three bits hold 0 to 7 and five hold 0 to 31, so the values 1 and 2 used
// below fit.
struct bit_fields {
    unsigned low : 3;
    unsigned high : 5;
};

struct base_fixture {
    int value = 1;
};

struct row {
    char const* name;
    long number;
};

// Rows may be copied freely: each name points to a string literal, which lives as long as the
// program.
std::vector<row> make_rows()
{
    return {{"one", 1}, {"two", 2}};
}

} // namespace

ORVEX_SUITE_BEGIN(identifier_suite)

ORVEX_TEST(identifier_case)
{
    int const a = 1;
    long const b = 2;
    unsigned const u = 3;
    double const d = 1.0;
    std::vector<int> const v{1, 2};
    ORVEX_WARN(a == 1);
    ORVEX_CHECK(a == 1);
    ORVEX_REQUIRE(a == 1);
    ORVEX_WARN_MESSAGE(a == 1, "a is " << a);
    ORVEX_CHECK_MESSAGE(a == 1, "a is " << a);
    ORVEX_REQUIRE_MESSAGE(a == 1, "a is " << a);
    ORVEX_WARN_EQUAL(a, 1);
    ORVEX_CHECK_EQUAL(a, b - 1);
    ORVEX_REQUIRE_EQUAL(u, 3u);
    // Braces do not protect a comma from the preprocessor, so the vector arrives as two macro
    // arguments and the macro has to join them again.
    ORVEX_CHECK_EQUAL(v, std::vector<int>{1, 2});
    ORVEX_WARN_NE(a, 2);
    ORVEX_CHECK_NE(a, b);
    ORVEX_REQUIRE_NE(a, 2);
    ORVEX_WARN_LT(a, b);
    ORVEX_CHECK_LT(a, 2);
    ORVEX_REQUIRE_LT(a, 2);
    ORVEX_WARN_LE(a, 1);
    ORVEX_CHECK_LE(a, 1);
    ORVEX_REQUIRE_LE(a, 1);
    ORVEX_WARN_GT(b, a);
    ORVEX_CHECK_GT(b, a);
    ORVEX_REQUIRE_GT(b, a);
    ORVEX_WARN_GE(b, 2);
    ORVEX_CHECK_GE(b, 2);
    ORVEX_REQUIRE_GE(b, 2);
    ORVEX_WARN_CLOSE(d, 1.0, 0.1);
    ORVEX_CHECK_CLOSE(d, 1.0, 0.1);
    ORVEX_REQUIRE_CLOSE(d, 1.0, 0.1);
    ORVEX_WARN_SMALL(d - 1.0, 0.1);
    ORVEX_CHECK_SMALL(d - 1.0, 0.1);
    ORVEX_REQUIRE_SMALL(d - 1.0, 0.1);
    ORVEX_WARN_BITWISE_EQUAL(a, 1);
    ORVEX_CHECK_BITWISE_EQUAL(a, 1);
    ORVEX_REQUIRE_BITWISE_EQUAL(a, 1);
    ORVEX_WARN_PREDICATE(is_positive, a);
    ORVEX_CHECK_PREDICATE(is_positive, a);
    ORVEX_REQUIRE_PREDICATE(is_positive, a);
    ORVEX_WARN_EQUAL_COLLECTIONS(v.begin(), v.end(), v.begin(), v.end());
    ORVEX_CHECK_EQUAL_COLLECTIONS(v.begin(), v.end(), v.begin(), v.end());
    ORVEX_REQUIRE_EQUAL_COLLECTIONS(v.begin(), v.end(), v.begin(), v.end());
    ORVEX_WARN_THROW(fails(), std::runtime_error);
    ORVEX_CHECK_THROW(fails(), std::runtime_error);
    ORVEX_REQUIRE_THROW(fails(), std::runtime_error);
    ORVEX_WARN_ANY_THROW(fails());
    ORVEX_CHECK_ANY_THROW(fails());
    ORVEX_REQUIRE_ANY_THROW(fails());
    ORVEX_WARN_NO_THROW(is_positive(a));
    ORVEX_CHECK_NO_THROW(is_positive(a));
    ORVEX_REQUIRE_NO_THROW(is_positive(a));
    ORVEX_WARN_EXCEPTION(fails(), std::exception, any_error);
    ORVEX_CHECK_EXCEPTION(fails(), std::exception, any_error);
    ORVEX_REQUIRE_EXCEPTION(fails(), std::exception, any_error);
    ORVEX_CHECK(ORVEX_IS_DEFINED(ORVEX_CHECK));
    ORVEX_MESSAGE("message " << a);
    ORVEX_CHECKPOINT("checkpoint " << a);
    ORVEX_TEST_CONTEXT("context " << a);
    // A second context in the same block: whatever the macro declares must neither clash with nor
    // shadow the first.
    ORVEX_TEST_CONTEXT("nested " << b);
    // The standard library has no operator<< for optional, pair or tuple, so these three lines
    // need a check that compiles for values a stream cannot print.
    ORVEX_CHECK_EQUAL(std::optional<int>(1), std::optional<int>(1));
    ORVEX_CHECK_EQUAL(std::make_pair(1, 2), std::make_pair(1, 2));
    ORVEX_CHECK_EQUAL(std::make_tuple(1, 'c'), std::make_tuple(1, 'c'));
    // The extra parentheses keep each map in one macro argument; without them the comma in
    // map<int, std::string> would split the left operand.
    ORVEX_CHECK_EQUAL((std::map<int, std::string>{{1, "one"}}), (std::map<int, std::string>{{1, "one"}}));
    int const left[] = {1, 2};
    int const right[] = {1, 2};
    // A plain == would compare the addresses of two distinct arrays, so equality here rests on
    // comparing the elements.
    ORVEX_CHECK_EQUAL(left, right);
    // a is 1, so none of these three branches is taken. They are compiled for their form: each
    // macro must act as a single statement under an if without braces.
    if(a == 2)
        ORVEX_ERROR("error " << a);
    if(a == 2)
        ORVEX_FAIL("fail " << a);
    if(a == 2)
        ORVEX_SKIP("skip " << a);
    // Values of other types than the literals they are compared with, a
    // float with an int above all.
    float const f = 1.5f;
    ORVEX_CHECK_EQUAL(f, 1);
    ORVEX_CHECK(f == 1);
    ORVEX_CHECK(f < 2.0);
    // Written plainly, comparing an unsigned value with the constant 3 is harmless; once 3 has
    // passed through an int parameter, a compiler may warn about mixed signs. The same goes for
    // v.size() == 2 below.
    ORVEX_CHECK(u == 3);
    ORVEX_CHECK(b > a);
    ORVEX_WARN(d != 0);
    ORVEX_REQUIRE(v.size() == 2);
    ORVEX_CHECK(a == 1 && b == 2);
    ORVEX_CHECK(!v.empty() || a == 2);
    ORVEX_CHECK(a ? true : false);
    ORVEX_CHECK(a & 1);
    // Shift binds tighter than ==, so this is (1 << 1) == 2.
    ORVEX_CHECK(a << 1 == 2);
    int assigned = 0;
    // An assignment, not a comparison: it yields 1, and the += after it yields 2, both true as
    // conditions.
    ORVEX_CHECK(assigned = 1);
    ORVEX_CHECK(assigned += 1);
    bit_fields const fields = {1, 2};
    ORVEX_CHECK(fields.low == 1);
    ORVEX_CHECK(2 == fields.high);
    std::vector<bool> bits{true};
    // bits[0] is a proxy object and not a bool, so the check compares two different types.
    ORVEX_CHECK_EQUAL(bits[0], true);
    ORVEX_CAPTURE(a, b, bits[0]);
    ORVEX_WARN_THROW_WITH(fails(), std::runtime_error, "fails");
    // The exception type may be a plain type, a reference or a const reference; these three lines
    // use one of each.
    ORVEX_CHECK_THROW_WITH(fails(), std::runtime_error&, std::string("fails"));
    ORVEX_REQUIRE_THROW_WITH(fails(), std::exception const&, orvex::matchers::starts_with("f"));
    ORVEX_WARN_THAT(v, orvex::matchers::elements_are(1, 2));
    ORVEX_CHECK_THAT(f, orvex::matchers::within_abs(1.5, 0.1) && !orvex::matchers::equal_to(2));
    // The left matcher already holds for "ab", so the result does not depend on the right one.
    ORVEX_REQUIRE_THAT(std::string("ab"), orvex::matchers::contains_substring("a") || orvex::matchers::matches("x"));
    ORVEX_CHECK_THAT(v, orvex::matchers::unordered_elements_are(2, 1));
    ORVEX_CHECK_THAT(v, orvex::matchers::each(orvex::matchers::greater_than(0)));
    ORVEX_CHECK_THAT(v, orvex::matchers::contains(1));
    ORVEX_CHECK_THAT(v, orvex::matchers::size_is(2u));
    ORVEX_CHECK_THAT(std::vector<int>(), orvex::matchers::is_empty());
    ORVEX_CHECK_THAT("abc", orvex::matchers::ends_with("c"));
    ORVEX_CHECK_THAT(d, orvex::matchers::within_rel(1.0, 0.1));
    ORVEX_CHECK_THAT(d, orvex::matchers::within_ulps(1.0, 2));
    ORVEX_CHECK_THAT(a, orvex::matchers::predicate([](int value) { return value > 0; }, "is positive"));
    // With a equal to 1 all five parts hold, the last two on a continued line.
    ORVEX_CHECK_THAT(a, orvex::matchers::not_equal_to(2) && orvex::matchers::less_than(2) && orvex::matchers::less_equal(1)
                            && orvex::matchers::greater_than(0) && orvex::matchers::greater_equal(1));
    // The names take three forms: a streamed expression, a literal and a std::string. Nesting
    // shows whether the inner section's declarations shadow the outer one's.
    ORVEX_SECTION("outer " << a) {
        ORVEX_SECTION("inner") {
            ORVEX_CHECK(a == 1);
        }
        ORVEX_SECTION(std::string("other")) {}
    }
}

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN("free text suite")

ORVEX_TEST("free text case") {}

ORVEX_TEST_WITH(decorated, orvex::unit_test::expected_failures(0) * orvex::unit_test::timeout(10)) {}

ORVEX_FIXTURE_TEST(fixture_case, base_fixture)
{
    ORVEX_CHECK_EQUAL(value, 1);
}

ORVEX_FIXTURE_TEST_WITH("fixture with decorations", base_fixture, orvex::unit_test::timeout(10))
{
    ORVEX_CHECK_EQUAL(value, 1);
}

ORVEX_TEMPLATE_TEST(typed, T, int, long)
{
    ORVEX_CHECK_EQUAL(T(1), T(1));
}

// The comma in std::pair<int, int> splits it into two macro arguments, so the type list has to
// come last and be rejoined.
ORVEX_TEMPLATE_TEST_WITH(typed_decorated, orvex::unit_test::timeout(10), T, short, std::pair<int, int>)
{
    // True of any complete type, so the body uses T without needing a comparison or a conversion
    // from 1, as the case above does.
    ORVEX_CHECK(sizeof(T) > 0);
}

// row has no operator== or operator<< here, so the macro must manage without them. The numbers are
// 1 and 2, both above 0.
ORVEX_DATA_TEST(data, entry, make_rows())
{
    ORVEX_CHECK_GT(entry.number, 0);
}

// A braced list has no type of its own and its commas split it into three arguments, hence its
// place at the end.
ORVEX_DATA_TEST_WITH(data_list, orvex::unit_test::timeout(10), number, {1, 2, 3})
{
    ORVEX_CHECK_GT(number, 0);
}

ORVEX_SUITE_END()

// A suite with no case of its own.
ORVEX_SUITE_BEGIN(empty_suite)
ORVEX_SUITE_END()

int test_main(int, char*[])
{
    // The parameters above stay unnamed, since unused names could draw a warning.
    return orvex::exit_success;
}
