// The assertion routine: counts a check, writes its log entry in the words
// of its kind and level, and aborts the test case after a failed REQUIRE.
#include "checks/check_steps.hpp"
#include "log/entry_notes.hpp"
#include "threads/thread_checks.hpp"

#include <orvex/test/detail/expression_decomposition.hpp>
#include <orvex/test/unit_test_log.hpp>

#include <cstdarg>
#include <string>
#include <vector>

namespace orvex {
namespace test_tools {
namespace tt_detail {

using unit_test::unit_test_log;
namespace log = unit_test::log;

namespace {

void log_message_part(predicate_result const& pr)
{
    // An empty message adds nothing, not even the ". " that would otherwise trail the entry.
    if(!pr.has_empty_message())
        unit_test_log << ". " << pr.message();
}

// The operator of a comparison and the one its failure shows.
struct comparison_words {
    // Stands between the operands' source texts, in passed and failed entries alike.
    char const* holds;
    // Stands between the printed values, so a failed a < b with 5 and 3 reads "check a < b failed
    // [5 >= 3]".
    char const* fails;
};

comparison_words words_of_comparison(check_type ct)
{
    // CHECK_EQUAL has no case of its own and shares the default with all types not listed.
    switch(ct) {
    case CHECK_NE:
        return {" != ", " == "};
    case CHECK_LT:
        return {" < ", " >= "};
    case CHECK_LE:
        return {" <= ", " > "};
    case CHECK_GT:
        return {" > ", " <= "};
    case CHECK_GE:
        return {" >= ", " < "};
    default:
        return {" == ", " != "};
    }
}

// Writes `count` texts of args from `first`, every `step`-th one, separated
// by ", ".
void log_list(char const* const* args, std::size_t first, std::size_t count, std::size_t step)
{
    for(std::size_t i = 0; i < count; ++i) {
        if(i > 0)
            unit_test_log << ", ";
        // Names and values alternate in args: for two arguments, first 0 and step 2 pick the names
        // at 0 and 2, first 1 the values at 1 and 3.
        unit_test_log << const_string(args[first + i * step]);
    }
}

} // namespace

// The kind decides which inputs are read: comparisons take their operands from args and ignore
// descr, while CHECK_PRED, CHECK_MSG and MSG_ONLY read no args, which may then be null.
void check_with_texts(predicate_result const& pr, const_string descr, const_string file_name, std::size_t line_num,
                      tool_level tl, check_type ct, std::size_t num_of_args, char const* const* args)
{
    unit_test::ut_detail::check_scope const scope(file_name, line_num);
    // A late check leaves before count_check, so it is neither counted nor logged and cannot abort
    // the test case.
    if(scope.late())
        return;
    // From here tl is the outcome and no longer the level asked for: a REQUIRE that holds becomes
    // PASS, so finish_check will not throw for it.
    tl = count_check(!!pr, tl, file_name, line_num);

    check_words words;
    if(!words_of(tl, words))
        return;

    // A checkpoint only records its place and text. It opens no entry and so must not reach
    // log::end() below.
    if(ct == SET_CHECKPOINT) {
        unit_test_log << log::file(file_name) << log::line(line_num) << log::checkpoint(descr);
        finish_check(tl);
        return;
    }

    bool const passed = tl == PASS;
    // The index is not checked: args must hold as many texts as the kind reads, for example six
    // for CHECK_CLOSE.
    auto const arg = [args](std::size_t i) { return const_string(args[i]); };
    // The contexts' messages are the program's code: made before the entry
    // opens, so that a time-out ends one that never returns.
    std::string const contexts = !passed && ct != MSG_ONLY ? unit_test::ut_detail::failure_contexts() : std::string();

    // Each case opens its own entry because MSG_ONLY logs at another level and the default opens
    // none.
    switch(ct) {
    case CHECK_PRED:
        open_entry(file_name, line_num, words.level);
        unit_test_log << words.prefix << descr << words.suffix;
        log_message_part(pr);
        break;
    case CHECK_PRED_WITH_VALUES:
        open_entry(file_name, line_num, words.level);
        unit_test_log << words.prefix << descr << words.suffix;
        // The values are shown only on failure; a passed check never reads arg(0).
        if(!passed)
            unit_test_log << " [" << arg(0) << "]";
        log_message_part(pr);
        break;
    case CHECK_MSG:
        open_entry(file_name, line_num, words.level);
        // A passed check puts the description in quotes between the framing words; a failed one
        // shows it alone, so it must make sense as a whole sentence.
        if(passed)
            unit_test_log << words.prefix << "'" << descr << "'" << words.suffix;
        else
            unit_test_log << descr;
        log_message_part(pr);
        break;
    case CHECK_EQUAL:
    case CHECK_NE:
    case CHECK_LT:
    case CHECK_LE:
    case CHECK_GT:
    case CHECK_GE: {
        comparison_words const op = words_of_comparison(ct);
        open_entry(file_name, line_num, words.level);
        // Even places hold the operands' source texts, odd places their printed values.
        unit_test_log << words.prefix << arg(0) << op.holds << arg(2) << words.suffix;
        if(!passed)
            unit_test_log << " [" << arg(1) << op.fails << arg(3) << "]";
        log_message_part(pr);
        break;
    }
    // Frames its own sentence and takes only the level from words, as in "difference between a{1}
    // and b{2} exceeds 5%". arg(4) is passed but not shown; arg(5) is the limit.
    case CHECK_CLOSE:
        open_entry(file_name, line_num, words.level);
        unit_test_log << "difference between " << arg(0) << "{" << arg(1) << "}"
                      << " and " << arg(2) << "{" << arg(3) << "}" << (passed ? " doesn't exceed " : " exceeds ")
                      << arg(5) << "%";
        log_message_part(pr);
        break;
    // Here the limit is arg(3), and arg(2) is not shown.
    case CHECK_SMALL:
        open_entry(file_name, line_num, words.level);
        unit_test_log << "absolute value of " << arg(0) << "{" << arg(1) << "}"
                      << (passed ? " doesn't exceed " : " exceeds ") << arg(3);
        log_message_part(pr);
        break;
    case CHECK_BITWISE_EQUAL:
        open_entry(file_name, line_num, words.level);
        unit_test_log << words.prefix << arg(0) << " =.= " << arg(1) << words.suffix;
        log_message_part(pr);
        break;
    // Logged at log_messages whatever the outcome, and without the failure notes below.
    case MSG_ONLY:
        open_entry(file_name, line_num, unit_test::log_messages);
        unit_test_log << descr;
        break;
    // num_of_args counts arguments, each with two texts in args. A failed p(a, b) with 1 and 2
    // reads "check p( a, b ) failed for ( 1, 2 )".
    case CHECK_PRED_WITH_ARGS:
        open_entry(file_name, line_num, words.level);
        unit_test_log << words.prefix << descr << "( ";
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
    // No entry was opened for an unknown kind, so this returns past log::end(), but a failed
    // REQUIRE still aborts.
    default:
        finish_check(tl);
        return;
    }

    // The notes belong to the entry, so they are written before it is closed.
    if(!passed && ct != MSG_ONLY) {
        unit_test::ut_detail::log_failure_notes(contexts);
    }
    // The entry is closed first because finish_check may throw; the other order would leave the
    // entry of a failed REQUIRE open.
    unit_test_log << log::end();
    finish_check(tl);
}

void check_with_texts(predicate_result const& pr, char const* descr, char const* file_name, std::size_t line_num,
                      tool_level tl, check_type ct, std::size_t num_of_args, char const* const* args)
{
    check_with_texts(pr, const_string(descr), const_string(file_name), line_num, tl, ct, num_of_args, args);
}

void check_compared_expression(bool passed, char const* descr, value_text const& left_val, value_text const& right_val,
                               char const* file_name, std::size_t line_num, tool_level tl, check_type ct)
{
    // Builds the one text that CHECK_PRED_WITH_VALUES shows in brackets on failure: 5 and 3 under
    // CHECK_LT give "5 >= 3". The views are copied by size, so they need no terminating null.
    std::string values(left_val.data(), left_val.size());
    values += words_of_comparison(ct).fails;
    values.append(right_val.data(), right_val.size());
    // Points into values, which must stay unchanged until the call below returns.
    char const* const texts[] = {values.c_str()};
    check_with_texts(predicate_result(passed), descr, file_name, line_num, tl, CHECK_PRED_WITH_VALUES, 0, texts);
}

namespace {

// How many texts each check type takes, besides CHECK_PRED_WITH_ARGS.
std::size_t fixed_arg_count(check_type ct)
{
    // Keep these counts in step with the highest arg(i) that check_with_texts reads. Too small a
    // count lets it read past the vector; too large a one makes va_arg fetch arguments that were
    // not passed.
    switch(ct) {
    case CHECK_EQUAL:
    case CHECK_NE:
    case CHECK_LT:
    case CHECK_LE:
    case CHECK_GT:
    case CHECK_GE:
        return 4;
    case CHECK_CLOSE:
        return 6;
    case CHECK_SMALL:
        return 4;
    case CHECK_BITWISE_EQUAL:
        return 2;
    case CHECK_EQUAL_COLL:
        return 4;
    case CHECK_PRED_WITH_VALUES:
        return 1;
    default:
        return 0;
    }
}

} // namespace

void check_impl(predicate_result const& pr, wrap_stringstream& check_descr, const_string file_name,
                std::size_t line_num, tool_level tl, check_type ct, std::size_t num_of_args, ...)
{
    // Two arguments of CHECK_PRED_WITH_ARGS mean four texts. For other kinds num_of_args has no
    // part in the count.
    std::size_t const count = ct == CHECK_PRED_WITH_ARGS ? 2 * num_of_args : fixed_arg_count(ct);
    std::vector<char const*> args(count);

    va_list ap;
    va_start(ap, num_of_args);
    // Every variadic argument read here must be a char const*; another type, such as a number, is
    // undefined behaviour.
    for(std::size_t i = 0; i < count; ++i)
        args[i] = va_arg(ap, char const*);
    // Done before the check runs, since a failed REQUIRE leaves check_with_texts by an exception.
    va_end(ap);

    // Only pointers were copied, so the caller's texts must live until this returns.
    check_with_texts(pr, check_descr.str(), file_name, line_num, tl, ct, num_of_args, args.data());
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
