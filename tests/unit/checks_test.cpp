// The pieces checks are built from: predicate_result, the string
// comparisons, the symbol test, the value printers, the tolerance rules and
// the tree the single-function adapter builds.
#include <orvex/test/unit_test.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

using namespace orvex::test_tools;
using namespace orvex::test_tools::tt_detail;


namespace {

// Names T explicitly, so a test picks one print_log_value specialisation, where print_to_string
// takes the type from its argument. Each call prints to a new stream, so hex flags left set by one
// value cannot change the text of the next.
template<typename T>
std::string printed(T const& t)
{
    std::ostringstream ostr;
    print_log_value<T>()(ostr, t);
    return ostr.str();
}

TEST(ChecksPredicateResult, CopiesShareTheMessageStream)
{
    predicate_result pr(false);
    EXPECT_TRUE(pr.has_empty_message());
    // The non-const message() creates the stream on request, so a read that must leave pr empty
    // goes through a const reference. The repeated has_empty_message() check below shows that this
    // read created nothing.
    predicate_result const& empty_view = pr;
    EXPECT_TRUE(empty_view.message().is_empty());
    EXPECT_TRUE(pr.has_empty_message());
    EXPECT_TRUE(!pr);

    predicate_result copy = pr;
    EXPECT_TRUE(copy.has_empty_message());
    copy.message() << "first";
    // The stream was created in the copy; the original had none to share.
    EXPECT_TRUE(pr.has_empty_message());

    // This copy is made after the stream exists, so both objects hold the same one: what is
    // written through second appears in the text read from copy.
    predicate_result second = copy;
    second.message() << " and second";
    // The text is valid until it is requested again: take it once.
    orvex::unit_test::const_string const text = static_cast<predicate_result const&>(copy).message();
    // The string is built from begin() and size(), so the check does not depend on a terminating
    // zero.
    EXPECT_EQ(std::string(text.begin(), text.size()), "first and second");
    EXPECT_FALSE(second.has_empty_message());
}

TEST(ChecksPredicateResult, RequestedEmptyStreamCountsAsAMessage)
{
    predicate_result pr(true);
    // Called for its side effect. Nothing is written, yet the stream now exists, and
    // has_empty_message() reports on the stream's existence, not on its text.
    pr.message();
    EXPECT_FALSE(pr.has_empty_message());
    predicate_result const& view = pr;
    EXPECT_TRUE(view.message().is_empty());
}

TEST(ChecksPredicateResult, AssigningAnOutcomeKeepsTheMessage)
{
    predicate_result pr(true);
    pr.message() << "kept";
    // Assigning a bool replaces the outcome and leaves the stream alone, while assigning a whole
    // predicate_result, as further down, carries over both outcome and message.
    pr = false;
    EXPECT_TRUE(!pr);
    EXPECT_FALSE(pr.p_predicate_value);
    orvex::unit_test::const_string const text = static_cast<predicate_result const&>(pr).message();
    EXPECT_EQ(std::string(text.begin(), text.size()), "kept");

    predicate_result other(true);
    other = pr;
    EXPECT_TRUE(!other);
    EXPECT_FALSE(other.has_empty_message());
}

TEST(ChecksEqualImpl, NarrowAndWideStrings)
{
    // An array has its own address, distinct from that of the literal "abc", so equality here has
    // to come from comparing characters and not pointers.
    char const abc[] = "abc";
    char const* const null_text = nullptr;
    EXPECT_TRUE(static_cast<bool>(equal_impl(abc, "abc")));
    EXPECT_FALSE(static_cast<bool>(equal_impl(abc, "abd")));
    EXPECT_FALSE(static_cast<bool>(equal_impl("ab", "abc")));
    // Two null pointers compare equal, but null and the empty string differ, whichever side the
    // null is on.
    EXPECT_TRUE(static_cast<bool>(equal_impl(null_text, null_text)));
    EXPECT_FALSE(static_cast<bool>(equal_impl(null_text, "")));
    EXPECT_FALSE(static_cast<bool>(equal_impl("", null_text)));
    EXPECT_TRUE(equal_impl(abc, "abc").has_empty_message());
    EXPECT_TRUE(equal_impl(abc, "x").has_empty_message());

    wchar_t const wabc[] = L"abc";
    wchar_t const* const null_wide = nullptr;
    EXPECT_TRUE(static_cast<bool>(equal_impl(wabc, L"abc")));
    EXPECT_FALSE(static_cast<bool>(equal_impl(wabc, L"abC")));
    EXPECT_TRUE(static_cast<bool>(equal_impl(null_wide, null_wide)));
    EXPECT_FALSE(static_cast<bool>(equal_impl(null_wide, L"")));
    EXPECT_FALSE(static_cast<bool>(equal_impl(L"", null_wide)));
}

TEST(ChecksIsDefined, DropsTheTwoCharacterLead)
{
    // The first two characters of value are dropped unchecked and the rest is compared with name;
    // a match means undefined. "= FOO" leaves "FOO", which matches, and so does "xxFOO". "= 1"
    // leaves "1", so the symbol is defined. A value shorter than two characters leaves nothing,
    // which matches an empty name but not "FOO".
    struct row {
        char const* name;
        char const* value;
        bool defined;
    } const rows[] = {
        {"FOO", "= FOO", false}, // undefined: expands to its own name
        {"FOO", "= 1", true},   {"FOO", "=", true},     {"FOO", "", true},      {"FOO", "xxFOO", false},
        {"FOO", "= FOOD", true}, {"FOO", "= FO", true}, {"", "", false},        {"", "= ", false},
    };
    for(row const& r : rows)
        EXPECT_EQ(is_defined_impl(r.name, r.value), r.defined) << r.name << " / " << r.value;

// Defined as 0 to show that the test asks whether the symbol exists, not whether its value is
// true.
#define CHECKS_TEST_SYMBOL 0
    EXPECT_TRUE(ORVEX_IS_DEFINED(CHECKS_TEST_SYMBOL));
    EXPECT_FALSE(ORVEX_IS_DEFINED(CHECKS_TEST_NO_SUCH_SYMBOL));
}

// A printable character, space included, is shown in quotes and others as a hex number. Zero comes
// out as a bare "0" because showbase puts no prefix on a zero value.
TEST(ChecksPrinters, CharacterSpecialisations)
{
    EXPECT_EQ(printed<char>('A'), "'A'");
    EXPECT_EQ(printed<char>(' '), "' '");
    EXPECT_EQ(printed<char>('\t'), "0x9");
    EXPECT_EQ(printed<char>('\n'), "0xa");
    EXPECT_EQ(printed<char>('\0'), "0");
    // Where char is signed, 0xe9 is -23, and widening it to a 32-bit int before the hex output
    // fills the upper bits with ones. Where char is unsigned the value stays 0xe9.
    if(std::numeric_limits<char>::is_signed)
        EXPECT_EQ(printed<char>(static_cast<char>(0xe9)), "0xffffffe9");
    else
        EXPECT_EQ(printed<char>(static_cast<char>(0xe9)), "0xe9");
    EXPECT_EQ(printed<unsigned char>(65), "0x41");
    EXPECT_EQ(printed<unsigned char>(0), "0");
    EXPECT_EQ(printed<unsigned char>(255), "0xff");
}

TEST(ChecksPrinters, HexAndShowbaseStaySet)
{
    // Uses one stream for both prints instead of printed(), since the flags left behind by the
    // first call are what is being examined.
    std::ostringstream ostr;
    print_log_value<char>()(ostr, 'A');
    EXPECT_FALSE(ostr.flags() & std::ios_base::hex);

    print_log_value<char>()(ostr, '\t');
    EXPECT_TRUE(ostr.flags() & std::ios_base::hex);
    EXPECT_TRUE(ostr.flags() & std::ios_base::showbase);

    std::ostringstream other;
    print_log_value<unsigned char>()(other, 'A');
    EXPECT_TRUE(other.flags() & std::ios_base::hex);
    EXPECT_TRUE(other.flags() & std::ios_base::showbase);
    // The plain 10 comes out as 0xa because the flags are still set, and it follows straight after
    // the 0x41 printed for 'A'.
    other << 10;
    EXPECT_EQ(other.str(), "0x410xa");
}

TEST(ChecksPrinters, CStringSpecialisations)
{
    EXPECT_EQ(printed<char const*>("text"), "text");
    EXPECT_EQ(printed<char const*>(""), "");
    EXPECT_EQ(printed<char const*>(nullptr), "null string");
    EXPECT_EQ(printed<wchar_t const*>(L"wide"), "wide");
    EXPECT_EQ(printed<wchar_t const*>(nullptr), "null string");
    // Outside ASCII a wide character is shown as '?'.
    EXPECT_EQ(printed<wchar_t const*>(L"caf\u00e9 \u4e2d"), "caf? ?");
}

enum plain_enum { plain_first = 3 };
// The underlying type is a character type, so the expected "200" shows that an enum prints as a
// number and not as a character.
enum class scoped_enum : unsigned char { big = 200 };
struct no_output {};
struct with_output {};
// Declared in the same namespace as with_output, so argument-dependent lookup finds it from inside
// the library's printer.
std::ostream& operator<<(std::ostream& ostr, with_output const&)
{
    return ostr << "with_output";
}

TEST(ChecksPrinters, GeneralRule)
{
    EXPECT_EQ(print_to_string(true), "true");
    EXPECT_EQ(print_to_string(false), "false");
    EXPECT_EQ(print_to_string(nullptr), "nullptr");
    EXPECT_EQ(print_to_string(42), "42");
    EXPECT_EQ(print_to_string(-7L), "-7");
    EXPECT_EQ(print_to_string(plain_first), "3");
    EXPECT_EQ(print_to_string(scoped_enum::big), "200");
    EXPECT_EQ(print_to_string(no_output()), "[value without operator<<]");
    EXPECT_EQ(print_to_string(with_output()), "with_output");
    // The explicit length keeps the embedded zero in the string; a printer that stopped at the
    // zero would give just "a".
    EXPECT_EQ(print_to_string(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(print_to_string(std::wstring(L"w\u00e9")), "w?");
    EXPECT_EQ(print_to_string(static_cast<signed char>('q')), "'q'");
    EXPECT_EQ(print_to_string(static_cast<signed char>(0)), "0");
    EXPECT_EQ(print_to_string(L'x'), "'x'");
    EXPECT_EQ(print_to_string(u'\u00e9'), "0xe9");
    EXPECT_EQ(print_to_string(U'\U0001F600'), "0x1f600");
    // Arrays and pointers of characters print as C strings.
    char buffer[] = "buf";
    EXPECT_EQ(print_to_string(buffer), "buf");
    char* const null_text = nullptr;
    EXPECT_EQ(print_to_string(null_text), "null string");
}

// A printed value is held by the library: short texts in place, longer ones
// on the heap, replaced whole when set again.
TEST(ChecksPrinters, ValueTextOfAnyLength)
{
    using orvex::test_tools::tt_detail::print_to_text;
    using orvex::test_tools::tt_detail::value_text;
    for(std::size_t length : {std::size_t(0), std::size_t(47), std::size_t(48), std::size_t(1000)}) {
        std::string const text(length, 'x');
        value_text printed;
        print_to_text(printed, text);
        EXPECT_EQ(std::string(printed.data(), printed.size()), text);
        // The comparison through data() and size() would not notice a missing terminator, so it is
        // checked separately.
        EXPECT_EQ(printed.c_str()[length], '\0');
        print_to_text(printed, 12345);
        // Reading through c_str() shows that the second text replaced the first and has its own
        // terminator: after the 1000-character round, leftover x characters would follow the
        // digits.
        EXPECT_EQ(std::string(printed.c_str()), "12345");
    }
}

// Expects the fewest digits that read back as the same value. 0.1 + 0.2 is not the double nearest
// to 0.3, so it needs 17 digits, while 1.0 / 3 needs 16.
TEST(ChecksPrinters, FloatingPointIsShortestRoundTrip)
{
    struct row {
        double value;
        char const* text;
    } const rows[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {100.0, "100"},
        {-0.0, "-0"},
        {1e300, "1e+300"},
        {1e-7, "1e-07"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for(row const& r : rows)
        EXPECT_EQ(print_to_string(r.value), r.text);
    // The digit count depends on the argument's own type. Widened to double first, 0.1f would need
    // many more digits than "0.1" to read back exactly.
    EXPECT_EQ(print_to_string(0.1f), "0.1");
    EXPECT_EQ(print_to_string(1.0f / 3), "0.33333334");
    EXPECT_EQ(print_to_string(0.1L), "0.1");
    EXPECT_EQ(print_to_string(std::numeric_limits<double>::quiet_NaN()), "nan");

    // A stream's own precision and format do not matter.
    std::ostringstream ostr;
    // With these settings an ordinary insertion would write 0.33.
    ostr.precision(2);
    ostr << std::fixed;
    print_value(ostr, 1.0 / 3);
    EXPECT_EQ(ostr.str(), "0.3333333333333333");
}

long double const inf = std::numeric_limits<long double>::infinity();
long double const nan = std::numeric_limits<long double>::quiet_NaN();
long double const ld_max = std::numeric_limits<long double>::max();
long double const ld_min = std::numeric_limits<long double>::min();
long double const ld_denorm = std::numeric_limits<long double>::denorm_min();

TEST(ChecksTolerance, CloseEnough)
{
    // The tolerance is in percent, and the difference must be within it for both values. For
    // ld_max and half of it, the difference is 50% of the larger but 100% of the smaller, so 99
    // fails and 100 passes. Equal zeros and equal infinities are close without regard to the size
    // of the tolerance, a NaN anywhere gives false, and a negative tolerance rejects even 1
    // against 1.
    struct row {
        long double a, b, percent;
        bool close;
    } const rows[] = {
        {1, 1, 0, true},
        {100, 101, 1, true}, // 1 is exactly 1% of 100 and less than 1% of 101
        {101, 100, 1, true},
        {101, 100, 0.99L, false},
        {1, 1.001L, 0.2L, true},
        {1, 1.001L, 0.05L, false},
        {-1, -1.001L, 0.2L, true},
        {1, -1, 199, false},
        {1, -1, 200, true},
        {0, 0, 0, true},
        {0, 0, -1, true},
        {1, 1, -1, false},
        {1, 2, -1, false},
        {0, 1e-300L, 50, false},
        {1e-300L, 0, 1e30L, false},
        {-0.0L, 0, 0, true},
        {inf, inf, 0, true},
        {-inf, -inf, 1, true},
        {inf, -inf, 1, false},
        {inf, 1, 1e30L, false},
        {1, inf, 1e30L, false},
        {nan, nan, 1, false},
        {nan, 1, 100, false},
        {1, nan, 100, false},
        {1, 1, nan, false},
        {nan, nan, inf, false},
        // Differences that overflow or quotients that underflow.
        {ld_max, -ld_max, 200, true},
        {ld_max, -ld_max, 199, false},
        {-ld_max, ld_max, 200, true},
        {ld_max, ld_max / 2, 100, true},
        {ld_max, ld_max / 2, 99, false},
        {ld_min, -ld_min, 200, true},
        {ld_denorm, 2 * ld_denorm, 100, true},
        {ld_denorm, 2 * ld_denorm, 99, false},
        {ld_denorm, ld_max, 1e30L, false},
        {ld_max, ld_denorm, 1e30L, false},
        {ld_max, ld_denorm, inf, true},
        {1, 1 + 1e-18L, 1e-10L, true},
    };
    for(row const& r : rows)
        EXPECT_EQ(close_enough(r.a, r.b, r.percent), r.close) << r.a << " " << r.b << " " << r.percent;
}

TEST(ChecksTolerance, SmallEnough)
{
    // The tolerance is absolute here and its bound is inclusive: the magnitude of v must not
    // exceed it, so -1 passes with 1 and -1.5 does not. A negative tolerance rejects 1, and a NaN
    // on either side gives false.
    struct row {
        long double v, tolerance;
        bool small;
    } const rows[] = {
        {0, 0, true},           {-0.0L, 0, true},         {ld_denorm, 0, false},   {ld_denorm, ld_denorm, true},
        {-1, 1, true},          {1, -1, false},           {-1.5L, 1, false},       {ld_max, inf, true},
        {-inf, inf, true},      {inf, ld_max, false},     {nan, inf, false},       {1, nan, false},
        {nan, nan, false},
    };
    for(row const& r : rows)
        EXPECT_EQ(small_enough(r.v, r.tolerance), r.small) << r.v << " " << r.tolerance;
}

} // namespace

// The adapter builds a master suite "Test Program" holding one case.
TEST(ChecksAdapter, TreeOfOneCase)
{
    // A writable array, because argv holds char* and a literal does not convert to that. The null
    // after it mirrors main's argv and is not counted in argc.
    char name[] = "program";
    char* argv[] = {name, nullptr};
    orvex::unit_test::test_suite* master = init_unit_test_suite(1, argv);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->p_name.get(), "Test Program");
    // Suite ids are handed out in sequence from 1, and case ids have their own range. The literal
    // ids in this test hold as long as nothing earlier in the process has registered a suite or a
    // case.
    EXPECT_EQ(master->p_id, 1u);
    ASSERT_EQ(master->members().size(), 1u);
    EXPECT_EQ(master->members()[0], 0x10000u);
    // A suite's members are ids, not pointers, so the case itself is looked up in the framework's
    // registry.
    orvex::unit_test::test_case const& tc = orvex::unit_test::framework::get<orvex::unit_test::test_case>(0x10000);
    EXPECT_EQ(tc.p_name.get(), "test_main_caller( argc, argv )");
    EXPECT_EQ(tc.p_expected_failures, 0u);
    EXPECT_EQ(tc.p_timeout, 0u);
}
