// The comparison checks, operands holding commas, the check that anything
// is thrown, an exception of another type than the one expected at each
// level, and how failures print containers, optionals, pairs, tuples,
// arrays and strings of every character type; predicate arguments with commas.
#include <orvex/test/unit_test.hpp>

#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Runs the checks in many forms, a large share of them failing on purpose, so that the reported
// failures show how operands are split, compared and printed. The helpers throw a standard
// exception, an int or a string, throw nothing, or reject what they are given. The test cases
// share no state. Three of them stop at a failed REQUIRE, so the text "not reached" after it must
// stay out of the output.
void thrower()
{
    throw std::runtime_error("boom");
}
void quiet() {}
// An int has no std::exception base, so no handler for a standard exception matches it.
void throw_int()
{
    throw 42;
}
void throw_text()
{
    throw "plain text";
}
bool never(std::exception const&)
{
    return false;
}

} // namespace

ORVEX_TEST(orderings)
{
    int const two = 2, three = 3;
    ORVEX_CHECK_NE(two, three);
    ORVEX_CHECK_LT(two, three);
    ORVEX_CHECK_LE(two, two);
    ORVEX_CHECK_GT(three, two);
    ORVEX_CHECK_GE(three, three);
    // From here to the GE check each condition is false: 2 != 2, 3 < 2, 3 <= 2, 2 > 3 and 2 >= 3.
    ORVEX_CHECK_NE(two, 2);
    ORVEX_CHECK_LT(three, two);
    ORVEX_CHECK_LE(three, two);
    ORVEX_CHECK_GT(two, three);
    ORVEX_CHECK_GE(two, three);
    ORVEX_WARN_LT(three, 1u);
    // The usual arithmetic conversions turn -1 into the largest unsigned value, so a built-in < on
    // these operands gives false.
    ORVEX_CHECK_LT(-1, 1u + 0);
    ORVEX_CHECK_LT("apple", std::string("pear"));
    char const* const apple = "apple";
    char const* const pear = "pear";
    // By text "pear" does not come before "apple"; by address the answer would depend on where the
    // literals are placed.
    ORVEX_CHECK_LT(pear, apple);
    ORVEX_REQUIRE_GE(two, three);
    std::cout << "not reached\n";
}

ORVEX_TEST(commas_in_operands)
{
    std::vector<int> const v{1, 2};
    ORVEX_CHECK_EQUAL(v, std::vector<int>{1, 2});
    ORVEX_CHECK_EQUAL(v, std::vector<int>{1, 3});
    ORVEX_CHECK_NE(std::pair<int, int>(1, 2), std::make_pair(1, 2));
    // The preprocessor cuts this into four pieces, three of them belonging to the first map. Only
    // the parentheses keep the second map whole.
    ORVEX_CHECK_EQUAL(std::map<int, std::string>{{1, "one"}}, (std::map<int, std::string>{{2, "two"}}));
}

ORVEX_TEST(anything_thrown)
{
    ORVEX_CHECK_ANY_THROW(thrower());
    ORVEX_CHECK_ANY_THROW(throw_int());
    ORVEX_WARN_ANY_THROW(quiet());
    ORVEX_CHECK_ANY_THROW(quiet());
    // 1 > 2 is false, so the inner REQUIRE fails. That has to end the test case rather than count
    // as the exception the outer check looks for.
    ORVEX_CHECK_ANY_THROW(ORVEX_REQUIRE(1 > 2));
    std::cout << "not reached\n";
}

ORVEX_TEST(another_type)
{
    ORVEX_WARN_THROW(thrower(), std::logic_error);
    ORVEX_CHECK_THROW(thrower(), std::logic_error);
    ORVEX_CHECK_THROW(throw_int(), std::runtime_error);
    // What is thrown is a char const*, which could not even be passed to never.
    ORVEX_CHECK_EXCEPTION(throw_text(), std::exception, never);
    // runtime_error derives from std::exception, so this is a match through the base class, unlike
    // the checks above.
    ORVEX_CHECK_THROW(thrower(), std::exception);
    std::cout << "after the CHECK forms\n";
    ORVEX_REQUIRE_EXCEPTION(thrower(), std::out_of_range, never);
    std::cout << "not reached\n";
}

ORVEX_TEST(printed_values)
{
    std::vector<int> long_one;
    for(int i = 0; i < 40; ++i)
        long_one.push_back(i);
    ORVEX_CHECK_EQUAL(long_one, std::vector<int>());
    // Joined by commas alone, both vectors would read a, b, c; the printed form has to show where
    // each string ends.
    ORVEX_CHECK_EQUAL(std::vector<std::string>{"a, b", "c"}, std::vector<std::string>{"a", "b, c"});
    ORVEX_CHECK_EQUAL(std::vector<char>{'x', '\n'}, std::vector<char>{'x'});
    ORVEX_CHECK_EQUAL(std::optional<int>(3), std::optional<int>());
    ORVEX_CHECK_EQUAL(std::optional<std::string>("set"), std::nullopt);
    ORVEX_CHECK_EQUAL(std::make_tuple(1, 'c', std::string("s")), std::make_tuple(1, 'c', std::string("t")));
    ORVEX_CHECK_EQUAL((std::vector<std::vector<int>>{{1}, {}}), (std::vector<std::vector<int>>{{2}}));
    // Written as characters, 10 would be a line feed and 20 another control code, so these values
    // test how small integers are printed.
    ORVEX_CHECK_EQUAL((std::vector<std::pair<int, unsigned char>>{{1, 10}, {2, 20}}), (std::vector<std::pair<int, unsigned char>>{}));
}

ORVEX_TEST(arrays_and_strings)
{
    int const left[] = {1, 2, 3};
    int const same[] = {1, 2, 3};
    int const other[] = {1, 5, 3};
    int const shorter[] = {1, 2};
    ORVEX_CHECK_EQUAL(left, same);
    ORVEX_CHECK_EQUAL(left, other);
    // The arrays differ in length, 3 against 2, so their types differ as well.
    ORVEX_CHECK_EQUAL(left, shorter);
    // The contents are equal, so this fails when elements are compared; the addresses do differ.
    ORVEX_CHECK_NE(left, same);
    char const word[] = "word";
    char const other_word[] = "ward";
    ORVEX_CHECK_EQUAL(word, "word");
    ORVEX_CHECK_EQUAL(word, other_word);
    ORVEX_CHECK_EQUAL(std::u16string(u"\u00e9t\u00e9"), std::u16string(u"hiver"));
    ORVEX_CHECK_EQUAL(std::u32string(U"\U0001F600"), U"x");
    char16_t const* const summer = u"\u00e9t\u00e9";
    char16_t const* const copy = u"\u00e9t\u00e9";
    char16_t const* const winter = u"hiver";
    ORVEX_CHECK_EQUAL(summer, copy);
    ORVEX_CHECK_EQUAL(summer, winter);
    // h is 0x68 and the first character of summer is 0xe9, so winter comes first by character
    // value.
    ORVEX_CHECK_LT(winter, summer);
}

namespace {

bool ordered(std::pair<int, int> const& p, bool flag)
{
    return p.first < p.second && flag;
}
bool both(bool x, bool y)
{
    return x && y;
}

} // namespace

// The source text of predicate arguments splits at the commas between the
// arguments, not at those in brackets or template argument lists.
ORVEX_TEST(predicate_arguments)
{
    int const a = 1, b = 2, c = 3, d = 4;
    // The flag is true as 1 < 2, but 2 < 1 is not, so the pair makes the predicate false.
    ORVEX_CHECK_PREDICATE(ordered, std::pair<int, int>(2, 1), a < b);
    // Here the pair is in order, and the flag is false because a vector of two elements is not
    // empty.
    ORVEX_CHECK_PREDICATE(ordered, std::pair<int, int>{1, 2}, std::vector<int>{a, b}.empty());
    // The text looks like a template argument list, a<b, c>, followed by d, yet it is two
    // comparisons: 1 < 2 is true and 3 > 4 is false.
    ORVEX_CHECK_PREDICATE(both, a<b, c>d);
}

// A std::array is a range and has a tuple size: it prints as a range.
ORVEX_TEST(standard_arrays)
{
    ORVEX_CHECK_EQUAL((std::array<int, 3>{1, 2, 3}), (std::array<int, 3>{1, 2, 4}));
    // Elements of std::vector<bool> are read through proxy objects rather than bool references,
    // which the printing has to handle.
    ORVEX_CHECK_EQUAL(std::vector<bool>{true, false}, std::vector<bool>{true});
}
