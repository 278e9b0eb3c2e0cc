// Values of the test's own types, std::string and manipulators, from a test
// file that includes <orvex/test.hpp> and the standard headers those need.
#ifdef LIGHT_WITH_UMBRELLA
#include <orvex/test/unit_test.hpp>
#else
#include <orvex/test.hpp>
#endif

#include <iomanip>
#include <ostream>
#include <string>
#include <string_view>

namespace {

struct point {
    int x, y;
    bool operator==(point const& o) const { return x == o.x && y == o.y; }
};

// Keeps the comma inside parentheses: the preprocessor would split point{1, 2} into two macro
// arguments.
point make_point(int x, int y)
{
    return point{x, y};
}

std::ostream& operator<<(std::ostream& ostr, point const& p)
{
    return ostr << "(" << p.x << ", " << p.y << ")";
}

enum class shade { dark, light };

// A scoped enum has no implicit conversion to int, so a standard stream needs this operator to
// print it.
std::ostream& operator<<(std::ostream& ostr, shade s)
{
    return ostr << (s == shade::dark ? "dark" : "light");
}

// Has no operator<<, and compares unequal even to itself, so a check on it must fail and be
// reported without one.
struct opaque {
    bool operator==(opaque const&) const { return false; }
};

} // namespace

ORVEX_TEST(user_types)
{
    std::string const name = "orvex";
    ORVEX_MESSAGE("point " << make_point(1, 2) << ", shade " << shade::light << ", string " << name << ", view "
                           << std::string_view("vw"));
    // hex holds until dec: 255 gives ff, 16 gives 10. setw covers one value only: 42 becomes
    // ...42, while the five letters of name overflow width 4 uncut.
    ORVEX_MESSAGE("hex " << std::hex << 255 << " " << 16 << std::dec << ", dec " << 255 << ", padded ["
                         << std::setw(5) << std::setfill('.') << 42 << "], [" << std::setw(4) << name << "]");
    // Octal 8 with showbase prints 010. The flags are still set at the end; carried over, they
    // would turn the next check's (1, 2) into (01, 02).
    ORVEX_MESSAGE("boolalpha " << std::boolalpha << true << ", showbase " << std::showbase << std::oct << 8
                               << ", endl" << std::endl << "next line");
    ORVEX_CHECK_EQUAL(make_point(1, 2), make_point(2, 1));
    ORVEX_CHECK_EQUAL(shade::dark, shade::light);
    ORVEX_CHECK_EQUAL(name, std::string("other"));
    ORVEX_CHECK_EQUAL(std::string_view("ab"), std::string_view("ac"));
    ORVEX_CHECK_EQUAL(opaque(), opaque());
    // A narrow stream has no operator<< for std::wstring; the lengths differ, 2 against 1.
    ORVEX_CHECK_EQUAL(std::wstring(L"w\u00e9"), std::wstring(L"w"));
}
