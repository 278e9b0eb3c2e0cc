// The assertion routine and the pieces checks are built from.
#include <orvex/test/test_tools.hpp>

#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_log.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace orvex {
namespace test_tools {
namespace tt_detail {

using unit_test::const_string;
using unit_test::unit_test_log;
namespace log = unit_test::log;

namespace {

// What a log entry needs from a tool level: the log level it is filed under and the words put
// around the description. words_of fills all three members together, and leaves them unset when it
// returns false.
struct check_words {
    unit_test::log_level level;
    char const* prefix;
    char const* suffix;
};

// Level and framing words of a tool level; false for a level outside the
// enumeration.
bool words_of(tool_level tl, check_words& words)
{
    // There is one PASS wording for all levels. A passed WARN or REQUIRE reads "check ... passed"
    // because count_check has turned its level into PASS before the words are looked up.
    switch(tl) {
    case PASS:
        words = {unit_test::log_successful_tests, "check ", " passed"};
        return true;
    case WARN:
        words = {unit_test::log_warnings, "condition ", " is not satisfied"};
        return true;
    case CHECK:
        words = {unit_test::log_all_errors, "check ", " failed"};
        return true;
    case REQUIRE:
        words = {unit_test::log_fatal_errors, "critical test ", " failed"};
        return true;
    }
    return false;
}

// A true predicate passes whatever the level; a failed WARN counts nothing.
tool_level count_check(bool passed, tool_level tl)
{
    if(passed)
        tl = PASS;
    // The test is on tl and not on passed, so a caller that hands in PASS itself gets a success
    // counted even for a false predicate. A level outside the enumeration falls to the last branch
    // and counts as a failure.
    if(tl == PASS)
        unit_test::framework::assertion_result(true);
    else if(tl != WARN)
        unit_test::framework::assertion_result(false);
    return tl;
}

// Leaves the entry open: the caller adds its texts and must write log::end() itself before
// finish_check, which may throw.
void open_entry(const_string file_name, std::size_t line_num, unit_test::log_level level)
{
    unit_test_log << log::begin() << log::file(file_name) << log::line(line_num) << level;
}

// A failed REQUIRE aborts the test case once its entry is complete.
void finish_check(tool_level tl)
{
    if(tl == REQUIRE) {
        // The framework is notified before the throw, since nothing after the throw runs. Callers
        // pass the level returned by count_check, so a REQUIRE seen here has failed.
        unit_test::framework::test_unit_aborted();
        throw execution_aborted();
    }
}

void log_message_part(predicate_result const& pr)
{
    // Without this test an entry with no message would end in a stray ". ".
    if(!pr.has_empty_message())
        unit_test_log << ". " << pr.message();
}

// Writes `count` texts of args from `first`, every `step`-th one, separated
// by ", ".
void log_list(char const* const* args, std::size_t first, std::size_t count, std::size_t step)
{
    for(std::size_t i = 0; i < count; ++i) {
        if(i > 0)
            unit_test_log << ", ";
        unit_test_log << const_string(args[first + i * step]);
    }
}

} // namespace

// Counts the check, writes its log entry and only then lets a failed REQUIRE throw. The texts in
// args are read by fixed position for each check type, with no check of their number: the caller
// supplies as many as fixed_arg_count names, or 2 * num_of_args for CHECK_PRED_WITH_ARGS. For
// types that read no texts args may be null.
void check_texts(predicate_result const& pr, const_string descr, const_string file_name, std::size_t line_num,
                 tool_level tl, check_type ct, std::size_t num_of_args, char const* const* args)
{
    // From here on tl is the outcome and no longer the requested level: a passed REQUIRE is now
    // PASS, so finish_check does not throw for it.
    tl = count_check(!!pr, tl);

    check_words words;
    // The count is already made, so a failed check with a level outside the enumeration adds a
    // failure but writes no entry and aborts nothing.
    if(!words_of(tl, words))
        return;

    // A checkpoint is handled ahead of the switch because it opens no entry, so it must not reach
    // the log::end() at the bottom. It has still been counted as an assertion.
    if(ct == SET_CHECKPOINT) {
        unit_test_log << log::file(file_name) << log::line(line_num) << log::checkpoint(descr);
        finish_check(tl);
        return;
    }

    bool const passed = tl == PASS;
    auto const arg = [args](std::size_t i) { return const_string(args[i]); };

    switch(ct) {
    case CHECK_PRED:
        open_entry(file_name, line_num, words.level);
        unit_test_log << words.prefix << descr << words.suffix;
        log_message_part(pr);
        break;
    case CHECK_MSG:
        open_entry(file_name, line_num, words.level);
        if(passed)
            unit_test_log << words.prefix << "'" << descr << "'" << words.suffix;
        else
            unit_test_log << descr;
        log_message_part(pr);
        break;
    // Source texts sit at even positions and printed values at odd ones. With args "a", "1", "b",
    // "2" a failed CHECK gives "check a == b failed [1 != 2]".
    case CHECK_EQUAL:
        open_entry(file_name, line_num, words.level);
        unit_test_log << words.prefix << arg(0) << " == " << arg(2) << words.suffix;
        if(!passed)
            unit_test_log << " [" << arg(1) << " != " << arg(3) << "]";
        log_message_part(pr);
        break;
    // The wording states the outcome itself, so prefix and suffix are not used. The tolerance is
    // shown by its value, arg(5); its source text, arg(4), is not printed. A failure reads
    // "difference between a{1} and b{2} exceeds 5%".
    case CHECK_CLOSE:
        open_entry(file_name, line_num, words.level);
        unit_test_log << "difference between " << arg(0) << "{" << arg(1) << "}"
                      << " and " << arg(2) << "{" << arg(3) << "}" << (passed ? " doesn't exceed " : " exceeds ")
                      << arg(5) << "%";
        log_message_part(pr);
        break;
    case CHECK_SMALL:
        open_entry(file_name, line_num, words.level);
        unit_test_log << "absolute value of " << arg(0) << "{" << arg(1) << "}"
                      << (passed ? " doesn't exceed " : " exceeds ") << arg(3);
        log_message_part(pr);
        break;
    // Takes two texts and no values, so details about the operands can come only from the message
    // of pr, for instance one written by describe_bit_mismatch.
    case CHECK_BITWISE_EQUAL:
        open_entry(file_name, line_num, words.level);
        unit_test_log << words.prefix << arg(0) << " =.= " << arg(1) << words.suffix;
        log_message_part(pr);
        break;
    // Filed under log_messages whatever the outcome, and the message of pr is not added.
    case MSG_ONLY:
        open_entry(file_name, line_num, unit_test::log_messages);
        unit_test_log << descr;
        break;
    case CHECK_PRED_WITH_ARGS:
        open_entry(file_name, line_num, words.level);
        unit_test_log << words.prefix << descr << "( ";
        // Texts and values alternate, so one array serves both lists: step 2 from 0 gives the
        // texts, step 2 from 1 the values. With "a", "1", "b", "2" and num_of_args 2, a failed
        // CHECK of p gives "check p( a, b ) failed for ( 1, 2 )".
        log_list(args, 0, num_of_args, 2);
        unit_test_log << " )" << words.suffix;
        if(!passed) {
            unit_test_log << " for ( ";
            log_list(args, 1, num_of_args, 2);
            unit_test_log << " )";
        }
        log_message_part(pr);
        break;
    case CHECK_EQUAL_COLL:
        open_entry(file_name, line_num, words.level);
        unit_test_log << words.prefix << "{ " << arg(0) << ", " << arg(1) << " } == { " << arg(2) << ", " << arg(3)
                      << " }" << words.suffix;
        log_message_part(pr);
        break;
    default:
        // No entry was opened for this type, so log::end() is skipped. The check has been counted,
        // and a failed REQUIRE still aborts.
        finish_check(tl);
        return;
    }

    unit_test_log << log::end();
    finish_check(tl);
}

namespace {

// How many texts each check type takes, besides CHECK_PRED_WITH_ARGS.
std::size_t fixed_arg_count(check_type ct)
{
    switch(ct) {
    case CHECK_EQUAL:
        return 4;
    case CHECK_CLOSE:
        return 6;
    case CHECK_SMALL:
        return 4;
    case CHECK_BITWISE_EQUAL:
        return 2;
    case CHECK_EQUAL_COLL:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// Turns the variadic texts into an array for check_texts. Each of them must be a char const*, as
// va_arg checks neither type nor number, and passing fewer than count is undefined behavior.
// num_of_args affects the count only for CHECK_PRED_WITH_ARGS, where 3 arguments mean 6 texts.
void check_impl(predicate_result const& pr, wrap_stringstream& check_descr, const_string file_name,
                std::size_t line_num, tool_level tl, check_type ct, std::size_t num_of_args, ...)
{
    std::size_t const count = ct == CHECK_PRED_WITH_ARGS ? 2 * num_of_args : fixed_arg_count(ct);
    std::vector<char const*> args(count);

    va_list ap;
    va_start(ap, num_of_args);
    for(std::size_t i = 0; i < count; ++i)
        args[i] = va_arg(ap, char const*);
    va_end(ap);

    check_texts(pr, check_descr.str(), file_name, line_num, tl, ct, num_of_args, args.data());
}

// ---------------------------------------------------------------------------
// Front end

bool entry_shown(bool passed, tool_level tl)
{
    // Mirrors count_check: a passed check is judged by the level of PASS, not by the level it was
    // asked for.
    check_words words;
    // A level outside the enumeration goes the full way, so check_impl decides.
    if(!words_of(passed ? PASS : tl, words))
        return true;
    return unit_test_log.is_shown(words.level);
}

void check_quiet(bool passed, char const* file_name, std::size_t line_num, tool_level tl)
{
    // The same notices and log calls as check_impl, for an entry the log
    // discards: nothing but the texts is left out.
    tl = count_check(passed, tl);
    check_words words;
    // Not reached from check_text, where entry_shown returns true for such a level and the call
    // goes to check_texts instead.
    if(!words_of(tl, words))
        return;
    open_entry(file_name, line_num, words.level);
    unit_test_log << log::end();
    finish_check(tl);
}

// Tries the cheapest way first: pass_quietly for a passed check, then check_quiet when the log
// would discard the entry, and the full check_texts last. It passes no argument texts, so ct must
// be a type that reads none, such as CHECK_PRED or CHECK_MSG; CHECK_EQUAL would read through the
// null array.
void check_text(predicate_result const& pr, char const* descr, char const* file_name, std::size_t line_num,
                tool_level tl, check_type ct)
{
    if(pr && unit_test::ut_detail::pass_quietly(file_name, line_num))
        return;
    if(!entry_shown(!!pr, tl))
        return check_quiet(!!pr, file_name, line_num, tl);
    check_texts(pr, descr, file_name, line_num, tl, ct, 0, nullptr);
}

namespace {

// The texts of a comma-separated argument list: split at the commas outside
// parentheses and literals, each piece without its surrounding blanks. A
// quote inside a number (1'000) separates digits and opens no literal.
std::vector<std::string> split_arguments(const_string all, std::size_t count)
{
    // The result has exactly count pieces whatever the text holds: missing arguments leave empty
    // pieces at the end, and surplus commas stay in the last piece. "a, b, c" with a count of 2
    // gives "a" and "b, c". A non-empty text needs a count of at least 1, because characters go to
    // pieces[0] from the start.
    std::vector<std::string> pieces(count);
    std::size_t piece = 0;
    int depth = 0;
    char quote = 0;
    bool in_word = false;   // inside an identifier or a number
    bool in_number = false; // ... and it began as a number
    for(char const* p = all.begin(); p != all.end(); ++p) {
        char const ch = *p;
        bool const word_char = std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.';
        if(quote) {
            // The escaped character is copied in the same step, so the quote in "\"" is not taken
            // for the end of the literal. The bound keeps a trailing backslash from reading past
            // the end.
            if(ch == '\\' && p + 1 != all.end()) {
                // the escaped character cannot end the literal
                pieces[piece] += ch;
                pieces[piece] += *++p;
                continue;
            }
            if(ch == quote)
                quote = 0;
        } else if(word_char) {
            // Decided by the first character of a word only. In 1'000 the word begins with a digit
            // and the quote is a separator; in L'a' it begins with a letter, so the quote opens a
            // literal.
            if(!in_word)
                in_number = std::isdigit(static_cast<unsigned char>(ch)) || ch == '.';
            in_word = true;
        } else if(ch == '\'' && in_word && in_number) {
            // a digit separator
        } else {
            in_word = false;
            if(ch == '"' || ch == '\'')
                quote = ch;
            else if(ch == '(')
                ++depth;
            else if(ch == ')')
                --depth;
            else if(ch == ',' && depth == 0 && piece + 1 < count) {
                // The separating comma belongs to neither piece, so the append below is skipped.
                ++piece;
                continue;
            }
        }
        pieces[piece] += ch;
    }
    for(std::string& text : pieces) {
        std::size_t const first = text.find_first_not_of(' ');
        std::size_t const last = text.find_last_not_of(' ');
        // A piece of nothing but blanks has no first position, and calling substr with npos would
        // throw.
        text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    return pieces;
}

} // namespace

void check_with_args(predicate_result const& pr, char const* pred_descr, char const* arg_descrs,
                     std::size_t num_of_args, std::string const* arg_values, char const* file_name,
                     std::size_t line_num, tool_level tl)
{
    // args keeps pointers into descrs and arg_values, so both must stay alive and unchanged until
    // check_texts returns.
    std::vector<std::string> const descrs = split_arguments(arg_descrs, num_of_args);
    std::vector<char const*> args(2 * num_of_args);
    for(std::size_t i = 0; i < num_of_args; ++i) {
        args[2 * i] = descrs[i].c_str();
        args[2 * i + 1] = arg_values[i].c_str();
    }
    check_texts(pr, pred_descr, file_name, line_num, tl, CHECK_PRED_WITH_ARGS, num_of_args, args.data());
}

// Lists the positions of the set bits of diff, counted from 0 at the lowest: 10, binary 1010,
// gives "differing bits: 1, 3". The text is appended to any message pr already has.
void describe_bit_mismatch(predicate_result& pr, unsigned long long diff)
{
    wrap_stringstream& msg = pr.message();
    msg << "differing bits:";
    char const* separator = " ";
    // Ends once the highest set bit has been shifted out. With a diff of 0 only the heading is
    // written.
    for(unsigned bit = 0; diff != 0; ++bit, diff >>= 1) {
        if(diff & 1) {
            msg << separator << bit;
            separator = ", ";
        }
    }
}

// ---------------------------------------------------------------------------
// Comparisons

predicate_result equal_impl(char const* left, char const* right)
{
    // strcmp must not get a null pointer. If either side is null the pointers themselves are
    // compared, so two nulls are equal and a null differs from every string, even an empty one.
    return (left && right) ? std::strcmp(left, right) == 0 : (left == right);
}

predicate_result equal_impl(wchar_t const* left, wchar_t const* right)
{
    return (left && right) ? std::wcscmp(left, right) == 0 : (left == right);
}

bool is_defined_impl(const_string symbol_name, const_string symbol_value)
{
    symbol_value.trim_left(2);
    // A macro name that is not defined expands to itself, so a value text equal to the name means
    // the symbol is not defined.
    return symbol_name != symbol_value;
}

namespace {

// f1 / f2 for f1 >= 0 and f2 > 0, clamped instead of overflowing or
// underflowing.
long double safe_division(long double f1, long double f2)
{
    long double const max = std::numeric_limits<long double>::max();
    long double const min = std::numeric_limits<long double>::min();
    // The quotient can exceed max only for a divisor below 1, and there f2 * max itself cannot
    // overflow. For f1 = max and f2 = 0.5 the product is max / 2, less than f1, so max is
    // returned.
    if(f2 < 1 && f1 > f2 * max)
        return max;
    // The mirror case: only a divisor above 1 can push the quotient below the smallest normal
    // value, and f2 * min stays representable there.
    if(f1 == 0 || (f2 > 1 && f1 < f2 * min))
        return 0;
    return f1 / f2;
}

// |a - b| / |a| for finite, non-zero, unequal a and b. Values of opposite
// sign are not subtracted: their difference may overflow.
long double relative_difference(long double a, long double b)
{
    // With opposite signs |a - b| is |a| + |b|, so the ratio becomes 1 + |b| / |a|. For 2 and -1
    // that is 1 + 0.5 = 1.5, the same as 3 / 2.
    if(std::signbit(a) != std::signbit(b))
        return 1 + safe_division(std::fabs(b), std::fabs(a));
    return safe_division(std::fabs(a - b), std::fabs(a));
}

} // namespace

bool close_enough(long double a, long double b, long double tolerance_percent)
{
    if(std::isnan(a) || std::isnan(b) || std::isnan(tolerance_percent))
        return false;

    long double const fraction = tolerance_percent / 100;
    // Equality is settled before any division, so equal infinities and two zeros never reach
    // relative_difference. Two zeros pass even with a negative tolerance.
    if(a == b)
        return fraction >= 0 || a == 0;
    // Unequal values: an infinity, a zero or a negative tolerance cannot hold.
    if(std::isinf(a) || std::isinf(b) || a == 0 || b == 0 || fraction < 0)
        return false;

    // The difference must be within tolerance relative to both values, which makes the order of a
    // and b irrelevant. For 100 and 110 at 9.5 percent, 10 / 110 is about 0.091 and fits, but 10 /
    // 100 = 0.1 does not, so the check fails.
    return relative_difference(a, b) <= fraction && relative_difference(b, a) <= fraction;
}

bool small_enough(long double v, long double tolerance)
{
    if(std::isnan(v) || std::isnan(tolerance))
        return false;
    // The bound is inclusive, and a negative tolerance accepts no value, not even 0.
    return std::fabs(v) <= tolerance;
}

// ---------------------------------------------------------------------------
// Printers

namespace {

// Long enough for the shortest text of any long double and any integer.
typedef char number_buffer[128];

template<typename Number>
std::size_t number_chars(number_buffer& buffer, Number value)
{
    // to_chars writes no terminating zero, so the returned length is the only mark of where the
    // text ends. Its output does not depend on the locale.
    std::to_chars_result const res = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return static_cast<std::size_t>(res.ptr - buffer);
}

template<typename FPT>
void print_shortest_impl(std::ostream& ostr, FPT value)
{
    number_buffer buffer;
    // write is unformatted output: width, precision and flags set on the stream have no effect on
    // the number.
    ostr.write(buffer, static_cast<std::streamsize>(number_chars(buffer, value)));
}

template<typename Number>
std::string number_text_impl(Number value)
{
    number_buffer buffer;
    return std::string(buffer, number_chars(buffer, value));
}

} // namespace

// Each floating-point type keeps its own overload, because the shortest text depends on the type:
// 0.1f gives 0.1, but converted to double first it would give 0.10000000149011612.
void print_shortest(std::ostream& ostr, float value) { print_shortest_impl(ostr, value); }

std::string number_text(long long value) { return number_text_impl(value); }
std::string number_text(unsigned long long value) { return number_text_impl(value); }
std::string number_text(float value) { return number_text_impl(value); }
std::string number_text(double value) { return number_text_impl(value); }
std::string number_text(long double value) { return number_text_impl(value); }
void print_shortest(std::ostream& ostr, double value) { print_shortest_impl(ostr, value); }
void print_shortest(std::ostream& ostr, long double value) { print_shortest_impl(ostr, value); }

void print_narrowed(std::ostream& ostr, wchar_t const* value, std::size_t length)
{
    // The lower bound matters where wchar_t is signed. The length decides the end, so zero
    // characters inside the text are written too.
    for(wchar_t const* end = value + length; value != end; ++value)
        ostr << (*value >= 0 && *value < 0x80 ? static_cast<char>(*value) : '?');
}

namespace {

// A character between single quotes when printable, else its code in
// hexadecimal with the base shown; the flags stay set.
template<typename Code>
void print_character(std::ostream& ostr, bool printable, char c, Code code)
{
    if(printable)
        ostr << '\'' << c << '\'';
    else
        ostr << std::hex << std::showbase << code;
}

} // namespace

void print_wide_char(std::ostream& ostr, unsigned long code)
{
    // The range test comes first, as the cast to unsigned char would otherwise turn a code such as
    // 0x141 into the printable 0x41.
    bool const printable = code < 0x80 && std::isprint(static_cast<unsigned char>(code));
    print_character(ostr, printable, static_cast<char>(code), code);
}

void print_log_value<char>::operator()(std::ostream& ostr, char t) const
{
    // The cast to unsigned char keeps a negative char out of isprint, where it would be undefined.
    // The code is passed as an int so that the stream writes a number: a newline comes out as 0xa.
    print_character(ostr, std::isprint(static_cast<unsigned char>(t)) != 0, t, static_cast<int>(t));
}

void print_log_value<unsigned char>::operator()(std::ostream& ostr, unsigned char t) const
{
    // Has no printable form: 'A' is written as 0x41. hex and showbase stay set on the stream.
    ostr << std::hex << std::showbase << static_cast<int>(t);
}

void print_log_value<char const*>::operator()(std::ostream& ostr, char const* t) const
{
    ostr << (t ? t : "null string");
}

void print_log_value<wchar_t const*>::operator()(std::ostream& ostr, wchar_t const* t) const
{
    // The replacement is a wide literal so that null takes the same way through wcslen and
    // print_narrowed as any other text.
    if(!t)
        t = L"null string";
    print_narrowed(ostr, t, std::wcslen(t));
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
