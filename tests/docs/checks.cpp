// Every check macro, failing and passing, one test case per family.
#include <orvex/test.hpp>
#include <orvex/test/predicate_result.hpp>

#include <stdexcept>
#include <string>
#include <vector>
using orvex::test_tools::predicate_result;

// Runs each family of check macros on small fixed values, mostly pairing a check that fails with
// one that passes. The helper functions supply the values and predicates, and cases that end early
// do so at a fatal check or an uncaught exception.
int add(int a, int b)
{
    return a + b;
}

ORVEX_TEST(levels)
{
    ORVEX_WARN_EQUAL(add(2, 2), 5);    // a warning: not counted
    ORVEX_CHECK_EQUAL(add(2, 2), 5);   // an error: counted, the case goes on
    ORVEX_REQUIRE_EQUAL(add(2, 2), 4); // passes
    ORVEX_REQUIRE_EQUAL(add(2, 2), 5); // a fatal error: counted, the case ends
    ORVEX_CHECK(false);                // not reached
}

// A predicate may explain itself.
predicate_result is_even(int n)
{
    predicate_result result(n % 2 == 0);
    if(!result)
        result.message() << n << " is odd";
    // For 7 the remainder is 1, so the result is false and carries "7 is odd"; for an even number
    // the message stays empty.
    return result;
}

ORVEX_TEST(plain)
{
    std::vector<int> v{1, 2, 3};
    ORVEX_CHECK(v.empty());
    ORVEX_CHECK(v.size() == 3);
    ORVEX_CHECK(is_even(7));
}

ORVEX_TEST(message)
{
    int const balance = -5;
    ORVEX_CHECK_MESSAGE(balance >= 0, "balance is " << balance);
    ORVEX_CHECK_MESSAGE(balance < 0, "balance is negative");
}

ORVEX_TEST(equal)
{
    std::string const name = "orvex";
    char const* const text = "abc";
    ORVEX_CHECK_EQUAL(add(1, 2), 4);
    ORVEX_CHECK_EQUAL(name, "Orvex");
    ORVEX_CHECK_EQUAL(text, "abd");    // C strings compare by content
    ORVEX_CHECK_EQUAL(name.size(), 5u);
}

ORVEX_TEST(close)
{
    // The tolerance is a percentage of each value.
    ORVEX_CHECK_CLOSE(100.0, 101.0, 0.5);
    // The sum misses 0.3 by about 5.6e-17 in double arithmetic, far inside the tolerance, though
    // == would call them different.
    ORVEX_CHECK_CLOSE(0.1 + 0.2, 0.3, 1e-9);
}

ORVEX_TEST(small)
{
    // The tolerance is absolute.
    ORVEX_CHECK_SMALL(0.01, 0.001);
    ORVEX_CHECK_SMALL(1e-12, 1e-9);
}

ORVEX_TEST(bitwise)
{
    unsigned const flags = 0x0F;
    // 0x0F and 0x0B differ in one bit, the one worth 4.
    ORVEX_CHECK_BITWISE_EQUAL(flags, 0x0Bu);
    ORVEX_CHECK_BITWISE_EQUAL(flags, 0x0Fu);
}

bool divides(int divisor, int n)
{
    return n % divisor == 0;
}

ORVEX_TEST(predicate)
{
    // 10 % 3 leaves 1, so this fails; 10 % 5 leaves 0, so the next passes.
    ORVEX_CHECK_PREDICATE(divides, 3, 10);
    ORVEX_CHECK_PREDICATE(divides, 5, 10);
}

ORVEX_TEST(collections)
{
    std::vector<int> const got{1, 2, 3};
    std::vector<int> const want{1, 5, 3, 4};
    // The ranges differ at index 1, 2 against 5, and in length, 3 against 4.
    ORVEX_CHECK_EQUAL_COLLECTIONS(got.begin(), got.end(), want.begin(), want.end());
    ORVEX_CHECK_EQUAL_COLLECTIONS(got.begin(), got.end(), got.begin(), got.end());
}

bool mentions_index(std::out_of_range const& e)
{
    return std::string(e.what()).find("index") != std::string::npos;
}

ORVEX_TEST(exceptions)
{
    std::vector<int> v;
    // Fails because nothing is thrown, yet the push_back takes effect: v now holds one element, so
    // at(0) below returns normally while at(5) throws.
    ORVEX_CHECK_THROW(v.push_back(1), std::exception);
    ORVEX_CHECK_THROW(v.at(5), std::out_of_range);
    ORVEX_CHECK_NO_THROW(v.at(5));
    ORVEX_CHECK_NO_THROW(v.at(0));
    ORVEX_CHECK_EXCEPTION(throw std::out_of_range("bad index"), std::out_of_range, mentions_index);
    // The type matches, but "too far" does not contain "index", so the predicate rejects it.
    ORVEX_CHECK_EXCEPTION(throw std::out_of_range("too far"), std::out_of_range, mentions_index);
    ORVEX_CHECK_EXCEPTION(v.at(0), std::out_of_range, mentions_index);
}

#define WITH_COLOUR 1

ORVEX_TEST(free_form)
{
    ORVEX_MESSAGE("a message: " << add(20, 22));
    ORVEX_ERROR("an error: the case goes on");
    ORVEX_CHECK(ORVEX_IS_DEFINED(WITH_COLOUR));
    // WITH_SOUND is not defined in this program's own source, so this one fails.
    ORVEX_CHECK(ORVEX_IS_DEFINED(WITH_SOUND));
    ORVEX_FAIL("a fatal error: the case ends");
    ORVEX_MESSAGE("not reached");
}

ORVEX_TEST(checkpoint)
{
    ORVEX_CHECKPOINT("reading the header");
    // Leaves the body uncaught, with the checkpoint above as the last place noted before it.
    throw std::runtime_error("unexpected end of file");
}
