// ORVEX_CHECK, ORVEX_WARN and ORVEX_REQUIRE with a comparison at the top of
// the expression print both values of a failure; every other expression
// keeps its meaning and reads as before. Each line notes what it must do.
#include <orvex/test.hpp>

#include <memory>
#include <string>
#if __cplusplus > 201703L
#include <compare>
#endif

namespace {

struct bit_fields {
    unsigned low : 3;
    unsigned high : 5;
};

// A value without operator<<, compared with its own ==.
struct opaque {
    int id;
    bool operator==(opaque const& other) const { return id == other.id; }
};

int calls = 0;

int counted(int value)
{
    ++calls;
    return value;
}

} // namespace

ORVEX_TEST(every_operator)
{
    int const two = 2, three = 3;
    ORVEX_CHECK(two == three);               // [2 != 3]
    ORVEX_CHECK(two != 2);                   // [2 == 2]
    ORVEX_CHECK(three < two);                // [3 >= 2]
    ORVEX_CHECK(three <= two);               // [3 > 2]
    ORVEX_CHECK(two > three);                // [2 <= 3]
    ORVEX_CHECK(two >= three);               // [2 < 3]
    ORVEX_CHECK(two+1 == three);             // passes; the source text stays as written
    ORVEX_WARN(two * 2 == three);            // [4 != 3]
    ORVEX_CHECK(std::string("ab") < "aa");   // [ab >= aa]
    ORVEX_REQUIRE(three - two == 0);         // [1 != 0], ends the case
    ORVEX_CHECK(false);                      // not reached
}

ORVEX_TEST(same_meaning)
{
    std::unique_ptr<int> none;
    int value = 4;
    ORVEX_CHECK(none && *none == 4);         // fails, *none not evaluated
    ORVEX_CHECK(!none || *none == 4);        // passes
    ORVEX_CHECK(!value);                     // fails
    ORVEX_CHECK(value ? false : true);       // fails
    ORVEX_CHECK(value = 0);                  // fails, value is 0 after it
    ORVEX_CHECK(value == 0);                 // passes
    ORVEX_CHECK(value += 3);                 // passes, value is 3
    ORVEX_CHECK(value & 4);                  // fails: 3 & 4 is 0
    ORVEX_CHECK(value << 1 == 6);            // passes
    ORVEX_CHECK(1 << value == 9);            // [8 != 9]
    bit_fields fields = {5, 17};
    ORVEX_CHECK(fields.low == 5);            // passes
    ORVEX_CHECK(fields.high == fields.low);  // [17 != 5]
    ORVEX_CHECK(fields.low);                 // passes
    ORVEX_CHECK(opaque{1} == opaque{2});     // values without operator<<
    int* const nothing = nullptr;
    ORVEX_CHECK(nothing == 0);               // passes
    ORVEX_CHECK(nothing != NULL);            // [0 == 0]
    ORVEX_CHECK(counted(1) == 2);            // [1 != 2]
    ORVEX_CHECK(calls == 1);                 // passes: counted once
    char const* const text = "abc";
    char const same_text[] = "abc";
    ORVEX_CHECK(text == same_text);          // two addresses, as the plain expression compares them
    ORVEX_CHECK(0.5f * 2 == 1);              // passes
#if __cplusplus > 201703L
    ORVEX_CHECK(value <=> 3 == 0);           // passes
#else
    ORVEX_CHECK(value == 3);                 // passes
#endif
}
