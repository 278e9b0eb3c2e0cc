// The exception checks' failure for an exception of another type than the
// one expected: the type, demangled, and what the exception says.
#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/detail/exception_checks.hpp>
#include <orvex/test/predicate_result.hpp>

#include "exception_text/exception_name.hpp"

#include <exception>
#include <string>
#include <string_view>

namespace orvex {
namespace test_tools {
namespace tt_detail {

namespace {

// The exception being handled: its type and, for the types that carry one,
// its text.
std::string current_exception_text()
{
    // Must be called while an exception is being handled: the bare throw below ends the program
    // when there is none.
    std::string text = orvex::detail::current_exception_type_name();
    if(text.empty())
        text = "an exception of unknown type";
    // Rethrows the current exception only to sort it by type; the handlers here catch it again, so
    // it does not leave the function.
    try {
        throw;
    } catch(std::exception const& ex) {
        // what() may be overridden to throw. The ": " is already in place by then, so the text
        // ends in ": [what() threw]".
        try {
            text += ": ";
            text += ex.what();
        } catch(...) {
            text += "[what() threw]";
        }
    } catch(std::string const& ex) {
        // Replaces the type name instead of adding to it, as the demangled name of std::string is
        // long.
        text = "std::string: " + ex;
    } catch(char const* ex) {
        text += ": ";
        text += ex ? ex : "null string";
    } catch(...) {
    }
    // An exception of any other type is described by its type name alone.
    return text;
}

} // namespace

void check_other_exception(char const* expected_type, char const* statement, char const* file_name,
                           std::size_t line_num, tool_level tl)
{
    // Comes first so that no text is built for an entry the log discards. That path has already
    // counted the failure, so going on would count it twice.
    if(settled_out_of_line(false, file_name, line_num, tl))
        return;
    // Reads, for example, "expected exception E, but f() threw std::runtime_error: bad".
    std::string const descr = std::string("expected exception ") + expected_type + ", but " + statement + " threw "
                              + current_exception_text();
    check_with_texts(predicate_result(false), descr.c_str(), file_name, line_num, tl, CHECK_MSG, 0, nullptr);
}

void check_thrown_what(bool passed, char const* expected_type, char const* what, char const* description,
                       char const* explanation, char const* file_name, std::size_t line_num, tool_level tl)
{
    if(settled_out_of_line(passed, file_name, line_num, tl))
        return;
    // what is appended as a C string, so it must not be null; check_what_text passes an empty
    // string in that case.
    std::string const descr = std::string("exception ") + expected_type
                              + (passed ? " was thrown and" : " was thrown but") + " what() \"" + what
                              + (passed ? "\" satisfies: " : "\" does not satisfy: ") + description;
    predicate_result pr(passed);
    // The explanation is optional: null and empty both leave the predicate's message empty.
    if(explanation && *explanation)
        pr.message() << explanation;
    check_with_texts(pr, descr.c_str(), file_name, line_num, tl, CHECK_MSG, 0, nullptr);
}

void check_what_text(char const* what, char const* expected, std::size_t expected_size, char const* expected_type,
                     char const* file_name, std::size_t line_num, tool_level tl)
{
    // A null what() is compared as an empty text, so it equals an empty or null expected text.
    std::string_view const actual = what ? std::string_view(what) : std::string_view();
    // The expected text comes with its size and may contain null characters; a null pointer makes
    // the size count as zero.
    std::string_view const wanted(expected ? expected : "", expected ? expected_size : 0);
    bool const passed = actual == wanted;
    if(settled_without_entry(passed, file_name, line_num, tl))
        return;
    // Completes the sentence of check_thrown_what: what() "a" does not satisfy: is equal to "b".
    std::string const description = "is equal to \"" + std::string(wanted) + "\"";
    // The temporary string lasts until the call returns and gives a valid pointer even when what
    // is null.
    check_thrown_what(passed, expected_type, std::string(actual).c_str(), description.c_str(), nullptr, file_name,
                      line_num, tl);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
