// Checks and messages of built-in types, C strings and pointers from a test
// file that includes <orvex/test.hpp> and nothing else: the library prints
// every value. Built once with the light header and once with the umbrella
// header; both print the same.
#ifdef LIGHT_WITH_UMBRELLA
#include <orvex/test/unit_test.hpp>
#else
#include <orvex/test.hpp>
#include "no_iostreams.hpp"
#endif

namespace {

// With green at 7, a printed value can't be mistaken for its position, 1.
enum colour { red, green = 7 };
// The underlying type is a character type, so printing code_a shows whether such an enum comes out
// as a character or a number.
enum small_code : unsigned char { code_a = 'a' };

bool positive(int v)
{
    return v > 0;
}

// Starts at 41 so that the check against 42 in fixture_member fails and the case depending on it
// is skipped.
struct counter_fixture {
    int m_count = 41;
};

} // namespace

ORVEX_TEST(messages_of_builtins)
{
    char text[] = "mutable";
    // Only tested in the condition below, never streamed: a standard stream must not be given a
    // null C string.
    char const* const null_text = nullptr;
    int const* const null_pointer = nullptr;
    ORVEX_MESSAGE("int " << -3 << ", unsigned " << 4u << ", long " << 5L << ", long long " << -6LL);
    ORVEX_MESSAGE("short " << static_cast<short>(-7) << ", unsigned short " << static_cast<unsigned short>(8));
    ORVEX_MESSAGE("bool " << true << ", char " << 'c' << ", signed char " << static_cast<signed char>('s')
                          << ", unsigned char " << static_cast<unsigned char>('u'));
    // 2.5 and 1.25 are exact in binary; 0.1 and 1.0 / 3 are not, so they show how many digits are
    // printed.
    ORVEX_MESSAGE("double " << 0.1 << ", float " << 2.5f << ", long double " << 1.25L << ", third " << 1.0 / 3);
    ORVEX_MESSAGE("literal, " << text << ", enum " << green << ", char enum " << code_a);
    ORVEX_MESSAGE("null pointer " << null_pointer << ", null text is " << (null_text ? "set" : "unset"));
    ORVEX_CHECK_MESSAGE(1 + 1 == 3, "sum is " << 1 + 1);
    ORVEX_WARN_MESSAGE(false, "a warning " << 1);
    ORVEX_ERROR("an error " << 2);
}

ORVEX_TEST(failing_checks_of_builtins)
{
    char const* const left = "abc";
    char right[] = "abd";
    ORVEX_CHECK(1 == 2);
    ORVEX_CHECK_EQUAL(1, 2);
    // An array against a pointer; the texts differ in the last character.
    ORVEX_CHECK_EQUAL(left, right);
    ORVEX_CHECK_EQUAL('x', 'y');
    ORVEX_CHECK_EQUAL(red, green);
    ORVEX_CHECK_EQUAL(true, false);
    ORVEX_CHECK_EQUAL(0.5, 0.25);
    ORVEX_CHECK_CLOSE(1.0, 1.1, 0.5);
    ORVEX_CHECK_SMALL(0.5, 0.1);
    ORVEX_CHECK_BITWISE_EQUAL(5, 4);
    ORVEX_CHECK_PREDICATE(positive, -4);
    int const a[] = {1, 2, 3};
    int const b[] = {1, 5};
    // Differs in both ways: 2 against 5 at index 1, and three elements against two.
    ORVEX_CHECK_EQUAL_COLLECTIONS(a, a + 3, b, b + 2);
    // positive(1) returns true without throwing, so the expected int never comes and the check
    // fails.
    ORVEX_CHECK_THROW(positive(1), int);
    ORVEX_CHECK_NO_THROW(throw 1);
    // The name is not defined in this file, so this check passes and the next, without the
    // negation, fails.
    ORVEX_CHECK(!ORVEX_IS_DEFINED(LIGHT_NOT_DEFINED));
    ORVEX_CHECK(ORVEX_IS_DEFINED(LIGHT_NOT_DEFINED));
    ORVEX_CHECK_EQUAL(2, 2);
}

ORVEX_SUITE_BEGIN(light_suite)

ORVEX_FIXTURE_TEST(fixture_member, counter_fixture)
{
    ORVEX_CHECK_EQUAL(m_count, 42);
}

ORVEX_TEST_WITH(after_fixture, orvex::unit_test::depends_on("light_suite/fixture_member"))
{
    ORVEX_CHECK(true);
}

// The failed REQUIRE ends the case, so there is exactly the one failure expected; reaching the
// ORVEX_ERROR would make it two.
ORVEX_TEST_WITH(expected_to_fail, orvex::unit_test::expected_failures(1))
{
    ORVEX_REQUIRE_MESSAGE(false, "required " << 3);
    ORVEX_ERROR("not reached");
}

ORVEX_SUITE_END()
