// Suites of cases declared once, in a header, and instantiated under
// several names in suite_one.cpp and suite_two.cpp.
#ifndef ORVEX_TEST_PROGRAMS_DECLARED_SUITE_CASES_HPP
#define ORVEX_TEST_PROGRAMS_DECLARED_SUITE_CASES_HPP

#include <orvex/test/unit_test.hpp>

#include <string>
#include <vector>

template<typename T>
struct stack_fixture {
    std::vector<T> items;
};

ORVEX_TEMPLATE_SUITE(stack_cases, stack_fixture);

ORVEX_TEMPLATE_SUITE_TEST(stack_cases, starts_empty, T)
{
    ORVEX_CHECK(this->items.empty());
    // The element added here would make the check above fail for any later case that got the same
    // object.
    this->items.push_back(T());
}

ORVEX_TEMPLATE_SUITE_TEST(stack_cases, is_small, T)
{
    // Holds for char, while a double of 8 bytes fails it.
    ORVEX_CHECK_LE(sizeof(T), 4u);
}

struct parse_fixture {
    std::string prefix = "#";
};

struct parse_row {
    char const* name;
    std::string text;
    int value;
};

ORVEX_DATA_SUITE(parse_cases, parse_fixture, parse_row);

ORVEX_DATA_SUITE_TEST(parse_cases, parses, row)
{
    // std::stoi reads base 10 by default, so "010" gives 10, not 8.
    ORVEX_CHECK_EQUAL(std::stoi(row.text), row.value);
}

ORVEX_DATA_SUITE_TEST(parse_cases, prefixed, row)
{
    // The prefix takes one character, so "7" gives 2, but "12" gives 3 and fails.
    ORVEX_CHECK_EQUAL((prefix + row.text).size(), 2u);
}

#endif
