// Every standard matcher once passing and once failing, composition, a
// matcher of the test's own, and the three levels of ORVEX_CHECK_THAT.
#include <orvex/test/matchers.hpp>
#include <orvex/test.hpp>

#include <list>
#include <string>
#include <vector>

using namespace orvex::matchers;

namespace {

// A matcher of one's own: an even number.
class is_even_matcher : public matcher_base<is_even_matcher> {
public:
    // Comparing the remainder with 0 keeps negative odd numbers odd: -3 % 2 is -1, not 1.
    bool match(int value) const { return value % 2 == 0; }
    void describe(std::ostream& out) const { out << "is even"; }
    // Adds the reason to a failure: for 7 the remainder is 1.
    void explain(int value, std::ostream& out) const { out << "the remainder is " << value % 2; }
};

is_even_matcher is_even()
{
    return is_even_matcher();
}

} // namespace

ORVEX_TEST(ordering)
{
    int const three = 3;
    ORVEX_CHECK_THAT(three, equal_to(3));
    ORVEX_CHECK_THAT(three, equal_to(4));
    ORVEX_CHECK_THAT(three, not_equal_to(3));
    ORVEX_CHECK_THAT(three, less_than(3));
    ORVEX_CHECK_THAT(three, less_equal(2));
    ORVEX_CHECK_THAT(three, greater_than(3));
    ORVEX_CHECK_THAT(three, greater_equal(4));
    // The value is a std::string and the operand a literal, so the matcher has to compare across
    // the two types.
    ORVEX_CHECK_THAT(std::string("pear"), equal_to("apple"));
}

ORVEX_TEST(ranges)
{
    std::vector<int> const values{1, 2, 3};
    std::list<int> const none;
    ORVEX_CHECK_THAT(values, contains(2));
    ORVEX_CHECK_THAT(values, contains(greater_than(5)));
    ORVEX_CHECK_THAT(values, elements_are(1, 2, 3));
    ORVEX_CHECK_THAT(values, elements_are(1, 5, 3));
    // Both listed values agree with the start of the range; the unmatched third element, 3, makes
    // the check fail.
    ORVEX_CHECK_THAT(values, elements_are(1, 2));
    ORVEX_CHECK_THAT(values, unordered_elements_are(3, 1, 2));
    ORVEX_CHECK_THAT(values, unordered_elements_are(3, 4, 2));
    // A repeated operand needs an element of its own: the second 1 finds none left, and 3 stays
    // unmatched.
    ORVEX_CHECK_THAT(values, unordered_elements_are(1, 1, 2));
    ORVEX_CHECK_THAT(values, each(greater_than(0)));
    ORVEX_CHECK_THAT(values, each(less_than(3)));
    ORVEX_CHECK_THAT(values, size_is(3));
    ORVEX_CHECK_THAT(values, size_is(greater_than(5)));
    ORVEX_CHECK_THAT(none, is_empty());
    ORVEX_CHECK_THAT(values, is_empty());
}

ORVEX_TEST(strings)
{
    std::string const name = "report.txt";
    ORVEX_CHECK_THAT(name, starts_with("report"));
    ORVEX_CHECK_THAT(name, starts_with("repast"));
    ORVEX_CHECK_THAT(name, ends_with(".txt"));
    ORVEX_CHECK_THAT(name, ends_with(".csv"));
    // The suffix has 14 characters and the name 10, so a comparison from the end must not step
    // before the start.
    ORVEX_CHECK_THAT(name, ends_with("the report.txt"));
    ORVEX_CHECK_THAT(name, contains_substring("port"));
    ORVEX_CHECK_THAT(name, contains_substring("sport"));
    ORVEX_CHECK_THAT(name, matches("[a-z]+\\.txt"));
    // A search would find "report" here; the check fails only because the pattern has to cover the
    // whole name, and [a-z] excludes the dot.
    ORVEX_CHECK_THAT(name, matches("[a-z]+"));
    ORVEX_CHECK_THAT("plain", starts_with("pl"));
}

ORVEX_TEST(floating_point)
{
    double const third = 1.0 / 3;
    ORVEX_CHECK_THAT(third, within_abs(0.333, 0.001));
    // The difference is about 0.033, over the 0.01 allowed; above it is about 0.00033 against
    // 0.001.
    ORVEX_CHECK_THAT(third, within_abs(0.3, 0.01));
    ORVEX_CHECK_THAT(100.5, within_rel(100, 0.01));
    // The difference is 10 where one percent allows about 1; 100.5 is off by only 0.5.
    ORVEX_CHECK_THAT(110.0, within_rel(100, 0.01));
    // In doubles 0.1 + 0.2 is the next value above 0.3, exactly one step away.
    ORVEX_CHECK_THAT(0.1 + 0.2, within_ulps(0.3, 1));
    ORVEX_CHECK_THAT(0.3000001, within_ulps(0.3, 4));
}

ORVEX_TEST(composed)
{
    int const seven = 7;
    ORVEX_CHECK_THAT(seven, predicate([](int v) { return v > 5; }, "is more than five"));
    ORVEX_CHECK_THAT(seven, predicate([](int v) { return v > 10; }, "is more than ten"));
    ORVEX_CHECK_THAT(seven, greater_than(5) && less_than(10));
    ORVEX_CHECK_THAT(seven, greater_than(5) && is_even());
    // Both sides must fail for the whole to fail: 7 is neither below 5 nor even.
    ORVEX_CHECK_THAT(seven, less_than(5) || is_even());
    ORVEX_CHECK_THAT(seven, !equal_to(7));
    ORVEX_CHECK_THAT(8, is_even());
    ORVEX_WARN_THAT(seven, is_even());
    // Ends the test case, so it has to follow the other checks.
    ORVEX_REQUIRE_THAT(seven, is_even());
    ORVEX_CHECK(false); // not reached
}
