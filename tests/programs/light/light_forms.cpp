// The later check forms and declarations from a test file that includes
// <orvex/test.hpp> and the standard headers of its own values, nothing else:
// comparisons, containers, optionals, pairs and tuples printed element by
// element, ANY_THROW, sections, scoped contexts, skips, typed and
// data-driven cases. Built once with the light header and once with the
// umbrella header; both print the same.
#ifdef LIGHT_WITH_UMBRELLA
#include <orvex/test/unit_test.hpp>
#else
#include <orvex/test.hpp>
#endif

#include <array>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#ifndef LIGHT_WITH_UMBRELLA
#include "no_iostreams.hpp"
#endif

ORVEX_SUITE_BEGIN(forms)

ORVEX_TEST(printed_values)
{
    std::vector<int> const counted{1, 2, 3};
    ORVEX_CHECK_EQUAL(counted, (std::vector<int>{1, 2, 4}));
    ORVEX_CHECK_EQUAL(std::optional<int>(3), std::optional<int>());
    ORVEX_CHECK_EQUAL(std::make_pair(1, "a"), std::make_pair(2, "b"));
    ORVEX_CHECK_EQUAL(std::make_tuple(1, 'x', 2.5), std::make_tuple(1, 'y', 2.5));
    ORVEX_CHECK_EQUAL((std::array<short, 2>{{1, 2}}), (std::array<short, 2>{{1, 3}}));
    ORVEX_CHECK_EQUAL(std::vector<int>(40, 7), std::vector<int>(41, 7));
    std::vector<std::pair<int, char const*>> const named{{1, "one"}};
    ORVEX_CHECK_EQUAL(named, (std::vector<std::pair<int, char const*>>{}));
}

ORVEX_TEST(comparisons)
{
    ORVEX_CHECK_NE(1, 1);
    ORVEX_CHECK_LT(3, 2);
    ORVEX_CHECK_LE(std::vector<int>{2}, std::vector<int>{1});
    ORVEX_WARN_GT(1, 2);
    ORVEX_CHECK_GE(2, 2);
    ORVEX_CHECK_ANY_THROW(static_cast<void>(0));
    ORVEX_CHECK_ANY_THROW(throw 1);
}

ORVEX_TEST(context_and_sections)
{
    int const value = 5;
    ORVEX_TEST_CONTEXT("value is " << value);
    ORVEX_SECTION("first " << 1)
    {
        ORVEX_CHECK_EQUAL(value, 6);
    }
    ORVEX_SECTION("second")
    {
        ORVEX_CHECK_EQUAL(value, 5);
    }
}

ORVEX_TEST(skipped)
{
    ORVEX_SKIP("not here, " << 42);
}

ORVEX_TEMPLATE_TEST(typed, T, int, unsigned char)
{
    ORVEX_CHECK_EQUAL(sizeof(T), 4u);
}

struct named_row {
    char const* name;
    int value;
};

ORVEX_DATA_TEST(named, row, std::vector<named_row>{{"one", 1}, {"two", 2}})
{
    ORVEX_CHECK_GT(row.value, 1);
}

ORVEX_DATA_TEST(numbered, row, {1, 2, 3})
{
    ORVEX_CHECK_LE(row, 2);
}

ORVEX_TEST(optionals_and_tuples)
{
    ORVEX_CHECK_EQUAL(std::optional<int>(3), std::nullopt);
    ORVEX_CHECK_EQUAL(std::optional<std::pair<int, int>>(std::make_pair(1, 2)), std::optional<std::pair<int, int>>());
    ORVEX_CHECK_NE(std::make_tuple(), std::make_tuple());
}

ORVEX_SUITE_END()
