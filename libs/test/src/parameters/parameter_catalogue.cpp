// The catalogue of parameters, in the order --help prints them.
#include "parameters/parameter_catalogue.hpp"

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// Each row is filled by position: name without dashes, form of the value, whether the value may be
// left out, accepted values, default, environment variable, purpose. Six of the seven are strings,
// so two swapped by mistake still compile. The variable is written out because it does not follow
// from the name in every row: shard has ORVEX_TEST_SHARD, but run_test has ORVEX_TESTS_TO_RUN. The
// values and defaults are descriptions that the table does not enforce, so they have to be kept in
// step with the code that reads the parameter.
parameter_info const s_parameters[] = {
    {"run_test", "FILTER", false, "terms joined by ',': suite/case paths with '*', @LABEL, !TERM to exclude",
     "empty (every enabled test case)", "ORVEX_TESTS_TO_RUN", "which test units run"},
    {"list_content", "FORMAT", true, "HRF (the default for a bare --list_content), XML", "not set",
     "ORVEX_TEST_LIST_CONTENT", "list the selected test units instead of running them"},
    {"shard", "INDEX/COUNT", false, "two numbers, 0 <= INDEX < COUNT", "not set (or Bazel's TEST_SHARD_INDEX)",
     "ORVEX_TEST_SHARD", "run only this shard's part of the selected test cases"},
    {"skipped_exit_code", "CODE", false, "a number from 0 to 255", "not set", "ORVEX_TEST_SKIPPED_EXIT_CODE",
     "the exit code when every test case the filter names was skipped (for CTest's SKIP_RETURN_CODE)"},
    {"jobs", "N|auto", false, "a number from 1 to 4096, auto (the processors the program may use)",
     "not set (the test cases run in the program's own process)", "ORVEX_TEST_JOBS",
     "run the test cases in N worker processes, outputs as in one"},
    {"random", "SEED", false, "0 (none), 1 (seeded from the clock), any other number (the seed)", "0",
     "ORVEX_TEST_RANDOM", "run the members of every suite in a random order"},
    {"log_level", "LEVEL", false,
     "all (or success), test_suite, message, warning, error, cpp_exception, system_error, fatal_error, nothing",
     "error", "ORVEX_TEST_LOG_LEVEL", "what the log shows"},
    {"log_format", "FORMAT", false, "HRF (or CLF), XML, TAP", "HRF", "ORVEX_TEST_LOG_FORMAT", "the log's format"},
    {"report_level", "LEVEL", false, "confirm, short, detailed, failures, no", "confirm", "ORVEX_TEST_REPORT_LEVEL",
     "what the report shows"},
    {"report_format", "FORMAT", false, "HRF (or CLF), XML", "HRF", "ORVEX_TEST_REPORT_FORMAT", "the report's format"},
    {"output_format", "FORMAT", false, "HRF (or CLF), XML", "not set", "ORVEX_TEST_OUTPUT_FORMAT",
     "the log's and the report's format at once"},
    {"log_sink", "SINK", false, "stdout, stderr or a file", "stdout", "ORVEX_TEST_LOG_SINK", "where the log goes"},
    {"report_sink", "SINK", false, "stdout, stderr or a file", "stderr", "ORVEX_TEST_REPORT_SINK",
     "where the report goes"},
    {"junit_file", "FILE", false, "a file", "none (under Bazel: XML_OUTPUT_FILE)", "ORVEX_TEST_JUNIT_FILE",
     "a JUnit XML file, written besides the log and the report"},
    {"gtest_output", "xml:FILE", false,
     "xml:FILE, xml:DIRECTORY/ (the program's name .xml there), xml (test_detail.xml)", "not set", "",
     "GoogleTest's spelling of --junit_file=FILE, as tools such as Meson pass it"},
    {"location_format", "vs|gnu", false, "vs (file(line):), gnu (file:line: and \"error:\", as GNU tools write)", "vs",
     "ORVEX_TEST_LOCATION_FORMAT", "how the human-readable log writes locations"},
    {"annotations", "github|none", false, "github, none",
     "github under GitHub Actions with the log on stdout, else none", "ORVEX_TEST_ANNOTATIONS",
     "GitHub Actions annotations (::error file=...,line=...::...) for each failure"},
    {"color_output", "yes|no|auto", false, "yes, no, auto", "auto", "ORVEX_TEST_COLOR_OUTPUT",
     "colour in the human-readable log and the plain report"},
    {"show_progress", "yes|no", false, "yes, no", "no", "ORVEX_TEST_SHOW_PROGRESS", "a progress bar"},
    {"build_info", "yes|no", false, "yes, no", "no", "ORVEX_TEST_BUILD_INFO",
     "build information at the start of the log"},
    {"break_on_failure", "yes|no", true, "yes (also a bare --break_on_failure), no", "no",
     "ORVEX_TEST_BREAK_ON_FAILURE", "a failing check stops in the debugger the program runs under"},
    {"abort_after", "N", false, "a number; 0 for never", "0", "ORVEX_TEST_ABORT_AFTER",
     "the run stops after its N-th failed test case; the rest is skipped as not run"},
    {"repeat", "N|until_failure", false, "a number from 1, until_failure", "1", "ORVEX_TEST_REPEAT",
     "run the selected test cases N times, or again until a repetition fails"},
    {"durations", "N", false, "a number; 0 for none", "0", "ORVEX_TEST_DURATIONS",
     "the report ends with the N slowest test cases by wall time"},
    {"catch_system_errors", "yes|no", false, "yes, no", "yes", "ORVEX_TEST_CATCH_SYSTEM_ERRORS",
     "whether fault signals are caught"},
    {"result_code", "yes|no", false, "yes, no", "yes", "ORVEX_TEST_RESULT_CODE",
     "with no, the exit code is 0 whatever happened"},
    {"save_pattern", "yes|no", false, "yes, no", "no", "ORVEX_TEST_SAVE_PATTERN",
     "for the program: save pattern files instead of comparing with them"},
    {"detect_memory_leak", "NUMBER", false, "a number", "1", "ORVEX_TEST_DETECT_MEMORY_LEAK",
     "accepted and ignored on this platform"},
    {"help", "", false, "none", "not set", "", "print this text and exit"},
};

} // namespace

// Together with parameters_end this gives the table as a half-open range of pointers into static
// storage: the caller has nothing to free, and a walk from one to the other meets the rows in the
// order written above.
parameter_info const* parameters_begin()
{
    return s_parameters;
}

parameter_info const* parameters_end()
{
    // The row count comes from the array itself, so a new row joins the range without a number to
    // update: with three rows, the array's size over that of one row is 3, which points just past
    // the last. That pointer only marks the end and must not be read through.
    return s_parameters + sizeof(s_parameters) / sizeof(s_parameters[0]);
}

// Finds a row by its exact name: "log_level" is found, while "log", "LOG_LEVEL" and "--log_level"
// are not. The result points into the table, so it stays valid after the string passed in is gone.
parameter_info const* find_parameter(std::string const& name)
{
    for(parameter_info const* p = parameters_begin(); p != parameters_end(); ++p) {
        // The first match ends the search, so a second row of the same name would never be
        // returned. For "shard" the first two rows fail to match and the third is the result.
        if(name == p->m_name)
            return p;
    }
    // An unknown name, the empty one included, is not an error here: the caller gets null and has
    // to test for it before reading a member.
    return nullptr;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
