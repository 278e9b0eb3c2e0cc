// The run-time parameters, read once from the command line and the
// environment.
#ifndef ORVEX_TEST_DETAIL_UNIT_TEST_PARAMETERS_HPP
#define ORVEX_TEST_DETAIL_UNIT_TEST_PARAMETERS_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/log_level.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring_fwd.hpp>

namespace orvex {
namespace unit_test {

// FAILURES_REPORT: the confirmation and a list of the failed test cases
// (after INV_REPORT_LEVEL, so that the others keep their values).
enum report_level { CONFIRMATION_REPORT, SHORT_REPORT, DETAILED_REPORT, NO_REPORT, INV_REPORT_LEVEL, FAILURES_REPORT };

enum output_format { CLF /* human-readable */, XML, TAP /* the log only */ };

namespace runtime_config {

// Reads every parameter and removes the recognised arguments from argv,
// lowering *argc accordingly. A value the parameter does not take throws
// invalid_parameter (detail/invalid_parameter.hpp), after every recognised
// argument is removed and with no value changed.
ORVEX_TEST_API void init(int* argc, char** argv);

ORVEX_TEST_API unit_test::log_level log_level();
ORVEX_TEST_API bool no_result_code();
ORVEX_TEST_API unit_test::report_level report_level();
ORVEX_TEST_API const_string test_to_run();
ORVEX_TEST_API bool save_pattern();
ORVEX_TEST_API bool show_build_info();
ORVEX_TEST_API bool show_progress();
ORVEX_TEST_API bool catch_sys_errors();
// --break_on_failure: a failing check stops in an attached debugger.
ORVEX_TEST_API bool break_on_failure();
// --durations=N: the report ends with the N slowest test cases by wall
// time; 0 when not set.
ORVEX_TEST_API unsigned durations();
// --abort_after=N: the run stops after its N-th failed test case; 0 when
// not set.
ORVEX_TEST_API unsigned abort_after();
ORVEX_TEST_API output_format report_format();
ORVEX_TEST_API output_format log_format();
ORVEX_TEST_API long detect_memory_leak();
ORVEX_TEST_API unsigned random_seed();

// ---- Choosing what runs (docs/guide/selecting.md)

enum content_listing { NO_LISTING, LIST_HRF, LIST_XML };

// --help (or -h in a program without test_main): print the parameters.
ORVEX_TEST_API bool show_help();
// --list_content[=HRF|XML]: list the selected tree instead of running it.
ORVEX_TEST_API content_listing list_content();
// --shard=INDEX/COUNT, as given; the selection reads it.
ORVEX_TEST_API const_string shard();
// --skipped_exit_code=CODE: the exit code of a run whose named test cases
// were all skipped, for runners such as CTest that count skips; -1 when not
// set.
ORVEX_TEST_API int skipped_exit_code();

// ----

// Reads an optionally signed decimal number; every character after the sign
// counts as its code minus the code of '0', so no text is rejected.
ORVEX_TEST_API long interpret_long(const_string from);

// --- Outputs for CI: where the log and the report go, the JUnit file, colour.
// An empty sink or JUnit file means the default (the log on stdout, the
// report on stderr, no JUnit file).

enum color_output_choice { COLOR_AUTO, COLOR_YES, COLOR_NO };

ORVEX_TEST_API const_string log_sink();
ORVEX_TEST_API const_string report_sink();
ORVEX_TEST_API const_string junit_file();
ORVEX_TEST_API color_output_choice color_output();

// --location_format: how the human-readable log writes a location, as
// file(line): (the default) or as file:line: with the kind of entry
// followed by ':', the form of GNU tools that editors and CI matchers read.
enum location_format_choice { LOCATIONS_VS, LOCATIONS_GNU };

ORVEX_TEST_API location_format_choice location_format();

// --annotations: GitHub Actions workflow commands for each failure; auto
// (not given) means on when GITHUB_ACTIONS=true and the human-readable log
// is on the standard output.
enum annotations_choice { ANNOTATIONS_AUTO, ANNOTATIONS_GITHUB, ANNOTATIONS_NONE };

ORVEX_TEST_API annotations_choice annotations();

} // namespace runtime_config

} // namespace unit_test
} // namespace orvex

#endif
