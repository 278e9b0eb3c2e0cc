// The testcase element of one case: passed, skipped, or one failure or
// error element that holds every problem.
#include "junit/junit_case.hpp"

#include "junit/fd_writer.hpp"

#include <orvex/test/utils/xml_printer.hpp>

#include <sstream>

namespace orvex {
namespace unit_test {
namespace junit {

void write_attribute_text(std::ostream& output, std::string const& text)
{
    print_escaped_attribute(output, text);
}

std::string problem_lines(std::vector<case_problem> const& problems)
{
    // Each line gets its own newline, the last one too, so the body ends in a line break. Nothing
    // is escaped here; the caller escapes the whole text once.
    std::string lines;
    for(case_problem const& p : problems) {
        lines += p.line;
        lines += '\n';
    }
    return lines;
}

std::string body_text(std::string const& text)
{
    std::ostringstream out;
    print_escaped(out, text);
    return out.str();
}

std::string case_element(std::string const& ids, case_record const& record, case_outcome& outcome)
{
    std::ostringstream out;
    char seconds[seconds_text_size];
    out << "    <testcase" << ids << " time=\"";
    // format_seconds writes no terminator, so the returned length bounds the write: 1234567
    // microseconds give the five characters 1.235.
    out.write(seconds, static_cast<std::streamsize>(format_seconds(record.elapsed_microseconds, seconds)));
    out << '"';

    // A skip counts only while no problem was recorded. With a failed check before the skip,
    // control falls through to the failure element and the skip reason is dropped.
    if(!record.skip_reason.empty() && record.problems.empty()) {
        outcome = outcome_skipped;
        out << "><skipped message=\"";
        write_attribute_text(out, record.skip_reason);
        out << "\"/></testcase>\n";
        return out.str();
    }

    // The verdict decides, not the list of problems: a case whose failures were expected has
    // problems but still gets the plain passed element.
    if(record.passed) {
        outcome = outcome_passed;
        out << "/>\n";
        return out.str();
    }

    // One element for every problem: an error when any of them is one.
    case_problem const* first_error = nullptr;
    // After a failed check and then an exception, the search stops at the exception: the element
    // is an error with the exception's type and text, and its body lists both lines.
    for(case_problem const& p : record.problems) {
        if(p.is_error) {
            first_error = &p;
            break;
        }
    }
    outcome = first_error ? outcome_error : outcome_failure;
    char const* const element = first_error ? "error" : "failure";
    char const* const type = first_error ? first_error->type : "check";
    // A case can fail without any recorded problem; it then gets this general message, the type
    // "check" and an empty body.
    std::string const message = first_error               ? first_error->text
                                : record.problems.empty() ? std::string("the test case failed")
                                                          : record.problems.front().text;

    out << "><" << element << " message=\"";
    write_attribute_text(out, message);
    out << "\" type=\"" << type << "\">";
    print_escaped(out, problem_lines(record.problems));
    out << "</" << element << "></testcase>\n";
    return out.str();
}

} // namespace junit
} // namespace unit_test
} // namespace orvex
