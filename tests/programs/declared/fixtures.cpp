// Typed and data-driven cases with fixtures, and a type list named once for
// several typed cases.
#include <orvex/test/unit_test.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct counted {
    int calls = 1;
};

template<typename T>
struct holder {
    std::vector<T> values{T(1), T(2)};
};

struct point {
    int x;
    int y;
};

std::ostream& operator<<(std::ostream& out, point const& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

struct named_case {
    char const* name;
    int input;
    int twice;
};

ORVEX_TYPE_LIST(small_types, char, short);

} // namespace

// A class fixture: every type gets a fresh object.
ORVEX_TEMPLATE_FIXTURE_TEST(fresh_per_type, counted, T, int, long)
{
    ORVEX_CHECK_EQUAL(calls, 1);
    calls += static_cast<int>(sizeof(T));
    ORVEX_CHECK_EQUAL(calls, 5);
}

// A class template fixture, instantiated with each type.
ORVEX_TEMPLATE_FIXTURE_TEST(holds, holder, T, int, double)
{
    ORVEX_CHECK_EQUAL(this->values.size(), 2u);
    ORVEX_CHECK_EQUAL(this->values[1], T(3));
}

// One named list, two typed cases.
ORVEX_TEMPLATE_TEST(listed, T, small_types)
{
    ORVEX_CHECK_LT(sizeof(T), 2u);
}

ORVEX_TEMPLATE_FIXTURE_TEST(listed_in_fixture, holder, T, small_types)
{
    ORVEX_CHECK_EQUAL(this->values.front(), T(1));
}

ORVEX_SUITE_BEGIN(rows)

ORVEX_DATA_FIXTURE_TEST(named, counted, row, {named_case{"one", 1, 2}, named_case{"two", 2, 5}})
{
    ORVEX_CHECK_EQUAL(calls, 1);
    ++calls;
    ORVEX_CHECK_EQUAL(row.input * 2, row.twice);
}

ORVEX_DATA_FIXTURE_TEST(printed, counted, row, std::vector<point>{{1, 2}, {3, 4}})
{
    ORVEX_CHECK_EQUAL(row.x * calls, 1);
}

// A data case without a fixture names its row too, even with REQUIRE.
ORVEX_DATA_TEST(strings, row, std::vector<std::string>{"a", "bc"})
{
    ORVEX_REQUIRE_EQUAL(row.size(), 1u);
}

ORVEX_SUITE_END()

// A suite declared once with a class fixture, instantiated here with a
// named list and a label.
ORVEX_TEMPLATE_SUITE(counted_cases, counted);

ORVEX_TEMPLATE_SUITE_TEST(counted_cases, fresh, T)
{
    ORVEX_CHECK_EQUAL(calls, 1);
    calls = static_cast<int>(sizeof(T));
}

ORVEX_INSTANTIATE_TEMPLATE_SUITE_WITH(counted_types, counted_cases, orvex::unit_test::label("typed"), small_types);
