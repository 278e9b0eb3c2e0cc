// What the JUnit file says about one test case: the record kept while it
// runs and the testcase element made from it.
#ifndef ORVEX_TEST_SRC_JUNIT_CASE_HPP
#define ORVEX_TEST_SRC_JUNIT_CASE_HPP

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace junit {

// How a testcase counts.
enum case_outcome { outcome_passed, outcome_failure, outcome_error, outcome_skipped };

// One thing that went wrong in a case, in the order they happened.
struct case_problem {
    bool is_error;    // an exception, signal or time-out; else a failed check
    char const* type; // the type attribute: "check", "exception", "signal", ...
    std::string line; // "file(line): error: text", as the body shows it
    std::string text; // the text alone, for the message
};

struct case_record {
    std::vector<case_problem> problems;
    // Not empty: the case is skipped for this reason. Anything that skips a
    // case (a dependency, its suite, a skip at run time) sets it.
    std::string skip_reason;
    bool passed = true; // the results' verdict; failures may have been expected
    std::uint64_t elapsed_microseconds = 0;

    void clear()
    {
        problems.clear();
        skip_reason.clear();
        passed = true;
        elapsed_microseconds = 0;
    }
};

// The body lines of the problems: each problem's line and a newline.
std::string problem_lines(std::vector<case_problem> const& problems);

// Text as an element's content holds it: escaped.
std::string body_text(std::string const& text);

// The whole testcase element; ids are its classname and name attributes as
// written (` classname="..." name="..."`). A case with problems gets one
// element: an error when any problem is one, with the first error's text as
// its message, else a failure with the first problem's text; the body lists
// every problem. Sets outcome.
std::string case_element(std::string const& ids, case_record const& record, case_outcome& outcome);

// XML attribute text: the escaping of the XML outputs, with line breaks and
// tabs as character references so that readers keep them.
void write_attribute_text(std::ostream& output, std::string const& text);

} // namespace junit
} // namespace unit_test
} // namespace orvex

#endif
