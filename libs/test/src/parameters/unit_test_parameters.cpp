// The run-time parameters: read once from the command line (which wins) and
// the environment.
#include <orvex/test/detail/unit_test_parameters.hpp>

#include <orvex/test/utils/basic_cstring/compare.hpp>
#include <orvex/test/utils/fixed_mapping.hpp>

#include "parameters/jobs_parameter.hpp"
#include "parameters/parameter_values.hpp"
#include "parameters/repeat_parameter.hpp"
#include "parameters/usage_error.hpp"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace orvex {
namespace unit_test {
namespace runtime_config {

namespace {

// Run-time parameters are read once by init() into the static variables here, and the functions at
// the end only hand those variables out. init() hides everything from "--" on behind a
// program_arguments guard, then read_parameters() takes each known argument out of argv, falls
// back to the environment, and parses the text. A first group of parameters is read and judged as
// a whole before being stored; init_ci_outputs(), init_selection_parameters() and init_debugging()
// then handle the rest, storing values as they go. A refused text leaves as an exception, and the
// guard still closes the gap in argv while the stack unwinds.
literal_string LOG_LEVEL = "ORVEX_TEST_LOG_LEVEL";
// The constant is named for the negative, the variable for the positive: "no" in
// ORVEX_TEST_RESULT_CODE is what sets s_no_result_code to true.
literal_string NO_RESULT_CODE = "ORVEX_TEST_RESULT_CODE";
literal_string REPORT_LEVEL = "ORVEX_TEST_REPORT_LEVEL";
literal_string TESTS_TO_RUN = "ORVEX_TESTS_TO_RUN";
literal_string SAVE_TEST_PATTERN = "ORVEX_TEST_SAVE_PATTERN";
literal_string BUILD_INFO = "ORVEX_TEST_BUILD_INFO";
literal_string SHOW_PROGRESS = "ORVEX_TEST_SHOW_PROGRESS";
literal_string CATCH_SYS_ERRORS = "ORVEX_TEST_CATCH_SYSTEM_ERRORS";
literal_string REPORT_FORMAT = "ORVEX_TEST_REPORT_FORMAT";
literal_string LOG_FORMAT = "ORVEX_TEST_LOG_FORMAT";
literal_string OUTPUT_FORMAT = "ORVEX_TEST_OUTPUT_FORMAT";
literal_string DETECT_MEM_LEAK = "ORVEX_TEST_DETECT_MEMORY_LEAK";
literal_string RANDOM_SEED = "ORVEX_TEST_RANDOM";
literal_string LIST_CONTENT = "ORVEX_TEST_LIST_CONTENT";
literal_string SHARD = "ORVEX_TEST_SHARD";

// The variables from here to s_random_seed carry no initialisers; read_parameters() assigns every
// one of them, so the documented defaults hold only once init() has run.
unit_test::log_level s_log_level;
bool s_no_result_code;
unit_test::report_level s_report_level;
const_string s_tests_to_run;
bool s_save_pattern;
bool s_show_build_info;
bool s_show_progress;
bool s_catch_sys_errors;
output_format s_report_format;
output_format s_log_format;
long s_detect_mem_leaks;
unsigned int s_random_seed;

parameter_text take_parameter(const_string parameter_name, const_string cla_name, int* argc, char** argv);

// Moves every later entry, the terminating null included, one place down.
void remove_argument(int i, int* argc, char** argv)
{
    // The last step copies argv[*argc], so the slot just past the shortened list is filled too.
    // When *argc counts only the arguments before "--", that slot holds the "--" itself, and the
    // entries after it stay where they are.
    for(int j = i; j < *argc; ++j)
        argv[j] = argv[j + 1];
    --*argc;
}

// The text of one parameter: the first matching --name=value argument,
// which is then removed from argv, or else the environment variable.
parameter_text retrieve_framework_parameter(const_string parameter_name, int* argc, char** argv)
{
    // A parameter read through this table needs its variable and its option side by side here; the
    // pairs are positional, so an entry left out shifts the ones after it.
    static fixed_mapping<const_string, const_string> const parameter_2_cla_name_map(
        LOG_LEVEL, "--log_level", NO_RESULT_CODE, "--result_code", REPORT_LEVEL, "--report_level", TESTS_TO_RUN,
        "--run_test", SAVE_TEST_PATTERN, "--save_pattern", BUILD_INFO, "--build_info", SHOW_PROGRESS,
        "--show_progress", CATCH_SYS_ERRORS, "--catch_system_errors", REPORT_FORMAT, "--report_format", LOG_FORMAT,
        "--log_format", OUTPUT_FORMAT, "--output_format", DETECT_MEM_LEAK, "--detect_memory_leak", RANDOM_SEED,
        "--random", "");

    return take_parameter(parameter_name, parameter_2_cla_name_map[parameter_name], argc, argv);
}

// The first --name=value argument of that name, then removed from argv, or
// else the environment variable, with where it was found.
parameter_text take_parameter(const_string parameter_name, const_string cla_name, int* argc, char** argv)
{
    if(argc && argv) {
        // With an empty option name argv is not searched and the environment alone decides.
        if(!cla_name.is_empty()) {
            for(int i = 1; i < *argc; ++i) {
                const_string const arg(argv[i]);
                // The size test comes first because it makes the index valid. For "--log_level"
                // (11 characters), "--log_level=all" has '=' at index 11 and matches,
                // "--log_levels=x" has 's' there and is passed over, and a bare "--log_level" is
                // too short and stays in argv.
                if(arg.size() <= cla_name.size() || arg[cla_name.size()] != '='
                   || const_string(arg.begin(), cla_name.size()) != cla_name)
                    continue;

                // Nothing after the '=' gives an empty value, which is still returned at once:
                // "--log_level=" therefore selects the default even when the environment variable
                // is set.
                const_string const value(arg.begin() + cla_name.size() + 1, arg.end());
                remove_argument(i, argc, argv);
                // Returning at the first match leaves a second copy of the same argument in argv.
                return parameter_text{value, cla_name};
            }
        }
    }

    // getenv needs a null-terminated name, so parameter_name has to cover a whole string, as the
    // literals passed here do. The origin is the variable's name even when the variable is not
    // set.
    return parameter_text{std::getenv(parameter_name.begin()), parameter_name};
}

// parse_name lists these names in table order in its error message, so the order here is what the
// user reads. "all" and "success" are two names of one level.
named_value<unit_test::log_level> const log_level_names[] = {
    {"all", log_successful_tests},
    {"success", log_successful_tests},
    {"test_suite", log_test_suites},
    {"message", log_messages},
    {"warning", log_warnings},
    {"error", log_all_errors},
    {"cpp_exception", log_cpp_exception_errors},
    {"system_error", log_system_errors},
    {"fatal_error", log_fatal_errors},
    {"nothing", log_nothing},
};

// INV_REPORT_LEVEL has no name here; read_parameters() passes it as the default, so it marks a
// level that was not given.
named_value<unit_test::report_level> const report_level_names[] = {
    {"confirm", CONFIRMATION_REPORT}, {"short", SHORT_REPORT}, {"detailed", DETAILED_REPORT},
    {"failures", FAILURES_REPORT},    {"no", NO_REPORT},
};

// "HRF" and "CLF" both select CLF. This table also serves --output_format, which therefore refuses
// "TAP" although --log_format takes it.
named_value<output_format> const output_format_names[] = {{"HRF", CLF}, {"CLF", CLF}, {"XML", XML}};
// The log has one format more than the report.
named_value<output_format> const log_format_names[] = {{"HRF", CLF}, {"CLF", CLF}, {"XML", XML}, {"TAP", TAP}};

// --- Outputs for CI ---------------------------------------------------------

const_string s_log_sink;
const_string s_report_sink;
const_string s_junit_file;
std::string s_junit_file_text; // the file --gtest_output names
color_output_choice s_color_output = COLOR_AUTO;
location_format_choice s_location_format = LOCATIONS_VS;
annotations_choice s_annotations = ANNOTATIONS_AUTO;

// GoogleTest's spelling of the JUnit file, which tools such as Meson's
// 'gtest' protocol pass: "xml:FILE", "xml:DIRECTORY/" (the program's name
// with ".xml" there) or "xml" alone (test_detail.xml, as GoogleTest does).
std::string junit_file_of_gtest_output(parameter_text const& text, char const* program)
{
    std::string const value(text.value.begin(), text.value.size());
    if(value == "xml")
        return "test_detail.xml";
    // A bare "xml:" has size 4 and is refused, so the path cut out below has at least one
    // character and back() is valid.
    if(value.size() <= 4 || value.compare(0, 4, "xml:") != 0)
        reject(text, "xml:FILE, xml:DIRECTORY/ or xml (another spelling of --junit_file=FILE)");
    std::string path = value.substr(4);
    if(path.back() == '/') {
        // For "xml:out/" and a program started as "build/my_test", the name becomes "my_test" and
        // the result "out/my_test.xml". A null program, or one ending in '/', leaves the name
        // empty and gives "out/test_detail.xml".
        std::string name = program ? program : "";
        std::size_t const slash = name.rfind('/');
        if(slash != std::string::npos)
            name.erase(0, slash + 1);
        path += (name.empty() ? "test_detail" : name) + ".xml";
    }
    return path;
}

// Reads where the outputs go and how they look. The sinks are kept as plain text without any
// check, while the formats are parsed and may throw.
void init_ci_outputs(int* argc, char** argv)
{
    s_log_sink = take_parameter("ORVEX_TEST_LOG_SINK", "--log_sink", argc, argv).value;
    s_report_sink = take_parameter("ORVEX_TEST_REPORT_SINK", "--report_sink", argc, argv).value;
    parameter_text const junit = take_parameter("ORVEX_TEST_JUNIT_FILE", "--junit_file", argc, argv);
    s_junit_file = junit.value;
    // No environment variable: --gtest_output is a spelling of the command line.
    parameter_text const gtest_output = take_parameter("", "--gtest_output", argc, argv);
    if(!gtest_output.value.is_empty()) {
        // Only two command line arguments conflict. A file from ORVEX_TEST_JUNIT_FILE has that
        // variable as its origin, so it gives way to --gtest_output without an error.
        if(!junit.value.is_empty() && junit.origin == "--junit_file")
            throw invalid_parameter("--junit_file and --gtest_output both name the JUnit file; give one of them");
        // argv[0] is still the program's name here, because the searches start at index 1 and
        // never remove it.
        s_junit_file_text = junit_file_of_gtest_output(gtest_output, argv && argc && *argc > 0 ? argv[0] : nullptr);
        // This path is put together here instead of being found in argv, so a static string holds
        // it and s_junit_file is set from that string, not from a temporary.
        s_junit_file = s_junit_file_text;
    }

    named_value<location_format_choice> const location_names[] = {{"vs", LOCATIONS_VS}, {"gnu", LOCATIONS_GNU}};
    s_location_format = parse_name(take_parameter("ORVEX_TEST_LOCATION_FORMAT", "--location_format", argc, argv),
                                   location_names, LOCATIONS_VS);

    // ANNOTATIONS_AUTO has no name in the table: it is reached only by leaving the parameter out
    // or empty, and "auto" is refused.
    named_value<annotations_choice> const annotation_names[]
        = {{"github", ANNOTATIONS_GITHUB}, {"none", ANNOTATIONS_NONE}};
    s_annotations = parse_name(take_parameter("ORVEX_TEST_ANNOTATIONS", "--annotations", argc, argv), annotation_names,
                               ANNOTATIONS_AUTO);

    const_string const color = take_parameter("ORVEX_TEST_COLOR_OUTPUT", "--color_output", argc, argv).value;
    // Unlike the names read by parse_name, these are compared exactly, so "YES" is refused.
    if(color.is_empty() || color == "auto")
        s_color_output = COLOR_AUTO;
    else if(color == "yes")
        s_color_output = COLOR_YES;
    else if(color == "no")
        s_color_output = COLOR_NO;
    else
        throw std::logic_error("invalid value \"" + std::string(color.begin(), color.size())
                               + "\" of --color_output: use yes, no or auto");
}

// ---- Choosing what runs: --help, --list_content, --shard

bool s_show_help;
content_listing s_list_content;
const_string s_shard;
// -1 means that no code was given. It cannot be confused with a given one, since only 0 to 255 are
// stored.
int s_skipped_exit_code = -1;
bool s_break_on_failure = false;
unsigned s_durations = 0;
unsigned s_abort_after = 0;
unsigned s_repeat = 1;
// Kept as text together with its origin, because nothing here parses it; whoever does can still
// name the argument or variable in an error.
parameter_text s_jobs;

// A parameter that may also be given as a bare --name: the first --name or
// --name=value argument (removed from argv; a bare one reads as
// bare_value), or else the environment variable when there is one; with
// where it was found.
parameter_text retrieve_switch(const_string cla_name, char const* environment, const_string bare_value, int* argc,
                               char** argv)
{
    if(argc && argv) {
        for(int i = 1; i < *argc; ++i) {
            const_string const arg(argv[i]);
            // This is only a prefix test, so "--helpful" gets past it for "--help"; the two checks
            // below then find neither the end of the argument nor a '=' and the search goes on.
            if(arg.size() < cla_name.size() || const_string(arg.begin(), cla_name.size()) != cla_name)
                continue;
            if(arg.size() == cla_name.size()) {
                remove_argument(i, argc, argv);
                return parameter_text{bare_value, cla_name};
            }
            if(arg[cla_name.size()] == '=') {
                const_string const value(arg.begin() + cla_name.size() + 1, arg.end());
                remove_argument(i, argc, argv);
                return parameter_text{value, cla_name};
            }
        }
    }
    // A null environment name marks a switch for the command line alone; when absent it reads as
    // an empty text.
    if(!environment)
        return parameter_text{const_string(), cla_name};
    return parameter_text{const_string(std::getenv(environment)), const_string(environment)};
}

// Finding failures and slow cases.
void init_debugging(int* argc, char** argv)
{
    // A bare --break_on_failure, as GoogleTest's, is yes.
    s_break_on_failure
        = parse_switch(retrieve_switch("--break_on_failure", "ORVEX_TEST_BREAK_ON_FAILURE", "yes", argc, argv), false);
    s_durations = parse_unsigned(take_parameter("ORVEX_TEST_DURATIONS", "--durations", argc, argv), 0);
    s_abort_after = parse_unsigned(take_parameter("ORVEX_TEST_ABORT_AFTER", "--abort_after", argc, argv), 0);

    // A count of repetitions, or until_failure; 0 would run nothing and is
    // refused, as is GoogleTest's -1 for "forever".
    parameter_text const repeat = take_parameter("ORVEX_TEST_REPEAT", "--repeat", argc, argv);
    unsigned count = 0;
    // For "until_failure" the count keeps its 0, which is how s_repeat expresses that choice.
    if(repeat.value != "until_failure") {
        std::string const expected = "a number from 1 to " + std::to_string(UINT_MAX) + " or until_failure";
        // parse_unsigned would report a range starting at 0 and would not mention until_failure,
        // so its error is replaced. "-1" fails on the '-' and is reported with the text in
        // expected.
        try {
            count = parse_unsigned(repeat, 1);
        } catch(invalid_parameter const&) {
            reject(repeat, expected);
        }
        // "0" is a valid number to the parser but has to be stopped here, or it would be taken for
        // until_failure. An empty text has already become 1.
        if(count == 0)
            reject(repeat, expected);
    }
    s_repeat = count;
}

// Reads what decides which cases run and how. The shard and the jobs are stored as text, unparsed;
// a wrong listing format or exit code throws.
void init_selection_parameters(int* argc, char** argv)
{
    s_show_help = !retrieve_switch("--help", nullptr, "yes", argc, argv).value.is_empty();

    // The last argument is the result for a name that is not in the mapping, which the check below
    // relies on. Letter case is ignored, so "xml" finds LIST_XML.
    fixed_mapping<const_string, content_listing, case_ins_less<char const>> const listing_name("HRF", LIST_HRF, "XML",
                                                                                               LIST_XML, NO_LISTING);
    const_string const listing = retrieve_switch("--list_content", LIST_CONTENT.begin(), "HRF", argc, argv).value;
    s_list_content = listing.is_empty() ? NO_LISTING : listing_name[listing];
    // NO_LISTING stands both for no parameter and for an unknown format; the emptiness test tells
    // them apart, so only a text that was really given is refused.
    if(!listing.is_empty() && s_list_content == NO_LISTING)
        throw ut_detail::usage_error("--list_content=" + std::string(listing.begin(), listing.size())
                                     + " is not a listing format: HRF or XML");

    s_shard = take_parameter(SHARD, "--shard", argc, argv).value;

    parameter_text const skipped = take_parameter("ORVEX_TEST_SKIPPED_EXIT_CODE", "--skipped_exit_code", argc, argv);
    if(!skipped.value.is_empty()) {
        unsigned const code = parse_unsigned(skipped, 0);
        // On POSIX systems only the low eight bits of an exit code reach the parent, so 256 would
        // arrive as 0 and look like success.
        if(code > 255)
            reject(skipped, "an exit code from 0 to 255");
        s_skipped_exit_code = static_cast<int>(code);
    }

    s_jobs = take_parameter("ORVEX_TEST_JOBS", "--jobs", argc, argv);
}

// The parameters in the order they are read.
enum parameter_index {
    // These enumerators index both variables[] and text[] in read_parameters(), so a new one must
    // go at the same position in variables[]; otherwise a text would be judged by another
    // parameter's parser.
    result_code_index,
    save_pattern_index,
    build_info_index,
    show_progress_index,
    catch_sys_errors_index,
    tests_to_run_index,
    random_seed_index,
    log_level_index,
    report_level_index,
    report_format_index,
    log_format_index,
    output_format_index,
    memory_leaks_index,
    // Has to stay last: its value is the number of entries above and the size of both arrays.
    parameter_count
};

} // namespace

namespace {

// The index of the first "--" in argv, or argc.
int arguments_end(int argc, char** argv)
{
    // Only an argument that is exactly "--" ends the search; index 0 is skipped as the program's
    // name.
    for(int i = 1; i < argc; ++i) {
        if(argv[i] && std::strcmp(argv[i], "--") == 0)
            return i;
    }
    return argc;
}

void read_parameters(int* argc, char** argv);

} // namespace

// The arguments from "--" on are the program's: the parameters are read
// from those before it (`head` of them), which then close up with the
// program's, also when a parameter's value is refused.
class program_arguments {
public:
    program_arguments(int* argc, char** argv)
        : m_argc(argc), m_argv(argv), m_end(argc && argv ? arguments_end(*argc, argv) : 0), m_head(m_end)
    {}
    // Joins the two parts of argv again. Take {prog, --log_level=all, --, x}, so *argc is 4 and
    // m_end is 2. Removing the option makes m_head 1; the tail is 4 - 2 = 2 entries, argv[2] to
    // argv[4] move to argv[1] to argv[3], and *argc becomes 3.
    ~program_arguments()
    {
        if(!m_argc || !m_argv)
            return;
        // Nothing moves when no argument was taken (nor with no arguments).
        if(m_head != m_end) {
            int const tail = *m_argc - m_end;
            // Copying upwards is right for this overlap: the target lies below the source, so no
            // entry is overwritten before it has been read.
            for(int i = 0; i <= tail; ++i) // the null after the last one too
                m_argv[m_head + i] = m_argv[m_end + i];
            *m_argc = m_head + tail;
        }
    }
    program_arguments(program_arguments const&) = delete;
    program_arguments& operator=(program_arguments const&) = delete;

    // Readers get the address of m_head, so their removals count down m_head while the caller's
    // *argc keeps the old total, which the destructor needs to work out the tail. With a null argc
    // or argv they get the caller's pointer and skip the search.
    int* head() { return m_argc && m_argv ? &m_head : m_argc; }

private:
    int* m_argc;
    char** m_argv;
    // Must be declared before m_head, which is initialised from it: members are initialised in the
    // order of declaration.
    int m_end;
    int m_head;
};

// The guard has to outlive read_parameters(), since its destructor is what writes the new count
// back to *argc. Both pointers may be null, in which case the environment alone is read.
void init(int* argc, char** argv)
{
    program_arguments arguments(argc, argv);
    read_parameters(arguments.head(), argv);
}

namespace {

void read_parameters(int* argc, char** argv)
{
    static const_string const variables[parameter_count] = {
        NO_RESULT_CODE, SAVE_TEST_PATTERN, BUILD_INFO,      SHOW_PROGRESS, CATCH_SYS_ERRORS,
        TESTS_TO_RUN,   RANDOM_SEED,       LOG_LEVEL,       REPORT_LEVEL,  REPORT_FORMAT,
        LOG_FORMAT,     OUTPUT_FORMAT,     DETECT_MEM_LEAK,
    };

    // Every text is read (and its argument removed) before any is judged, so
    // that an invalid one leaves no value half set.
    parameter_text text[parameter_count];
    for(int i = 0; i < parameter_count; ++i)
        text[i] = retrieve_framework_parameter(variables[i], argc, argv);

    // A result code switched off is "--result_code=no".
    bool const result_code = parse_switch(text[result_code_index], true);
    bool const new_save_pattern = parse_switch(text[save_pattern_index], false);
    bool const new_build_info = parse_switch(text[build_info_index], false);
    bool const new_show_progress = parse_switch(text[show_progress_index], false);
    bool const new_catch_sys_errors = parse_switch(text[catch_sys_errors_index], true);
    unsigned const new_random_seed = parse_unsigned(text[random_seed_index], 0);
    unit_test::log_level const new_log_level = parse_name(text[log_level_index], log_level_names, invalid_log_level);
    unit_test::report_level const new_report_level
        = parse_name(text[report_level_index], report_level_names, INV_REPORT_LEVEL);
    output_format new_report_format = parse_name(text[report_format_index], output_format_names, CLF);
    output_format new_log_format = parse_name(text[log_format_index], log_format_names, CLF);
    // --output_format overrides both single formats when it is given. Those two have been parsed
    // by then, so a wrong --log_format is still refused even though its value would be replaced.
    if(!text[output_format_index].value.is_empty())
        new_report_format = new_log_format = parse_name(text[output_format_index], output_format_names, CLF);

    // From here to the assignment of s_log_format only parsed values are stored, so a parser that
    // throws above leaves all these variables as they were.
    s_no_result_code = !result_code;
    s_save_pattern = new_save_pattern;
    s_show_build_info = new_build_info;
    s_show_progress = new_show_progress;
    s_catch_sys_errors = new_catch_sys_errors;
    s_tests_to_run = text[tests_to_run_index].value;
    s_random_seed = new_random_seed;
    s_log_level = new_log_level;
    s_report_level = new_report_level;
    s_report_format = new_report_format;
    s_log_format = new_log_format;
    const_string const memory_leaks = text[memory_leaks_index].value;
    // Checking is on with the value 1 when nothing is given; a given number is stored as it is, so
    // "0" gives 0.
    s_detect_mem_leaks = memory_leaks.is_empty() ? 1 : interpret_long(memory_leaks);

    init_ci_outputs(argc, argv);
    init_selection_parameters(argc, argv);
    init_debugging(argc, argv);
}

} // namespace

// Turns decimal text with an optional leading '-' into a long. For "-12" the sign is cut off, res
// goes 1, then 1 * 10 + 2 = 12, and the result is -12.
long interpret_long(const_string from)
{
    bool const negative = first_char(from) == '-';
    if(negative)
        from.trim_left(1);

    // Unsigned arithmetic: a long text wraps around instead of overflowing.
    unsigned long res = 0;
    for(char c : from)
        res = res * 10 + static_cast<unsigned long>(static_cast<long>(c) - '0');

    // The negation is done while still unsigned, where 0 - res is defined for every res; negating
    // a long would overflow for the smallest one.
    return static_cast<long>(negative ? 0 - res : res);
}

unit_test::log_level log_level()
{
    return s_log_level;
}
// True when the parameter was "no"; by default it is false.
bool no_result_code()
{
    return s_no_result_code;
}
unit_test::report_level report_level()
{
    return s_report_level;
}
const_string test_to_run()
{
    return s_tests_to_run;
}
bool save_pattern()
{
    return s_save_pattern;
}
bool show_build_info()
{
    return s_show_build_info;
}
bool show_progress()
{
    return s_show_progress;
}
bool catch_sys_errors()
{
    return s_catch_sys_errors;
}
output_format report_format()
{
    return s_report_format;
}
output_format log_format()
{
    return s_log_format;
}
long detect_memory_leak()
{
    return s_detect_mem_leaks;
}
unsigned random_seed()
{
    return s_random_seed;
}

const_string log_sink()
{
    return s_log_sink;
}
const_string report_sink()
{
    return s_report_sink;
}
// Gives the path from --gtest_output when there was one, otherwise the text of --junit_file or its
// variable.
const_string junit_file()
{
    return s_junit_file;
}
color_output_choice color_output()
{
    return s_color_output;
}
location_format_choice location_format()
{
    return s_location_format;
}
annotations_choice annotations()
{
    return s_annotations;
}
bool show_help()
{
    return s_show_help;
}
content_listing list_content()
{
    return s_list_content;
}
const_string shard()
{
    return s_shard;
}
// Callers have to test for -1, meaning not given, before using this as an exit code.
int skipped_exit_code()
{
    return s_skipped_exit_code;
}
bool break_on_failure()
{
    return s_break_on_failure;
}
unsigned durations()
{
    return s_durations;
}
unsigned abort_after()
{
    return s_abort_after;
}

unsigned repeat()
{
    return s_repeat;
}

// The text may be empty, which means the parameter was not given or was given without a value.
parameter_text jobs()
{
    return s_jobs;
}

} // namespace runtime_config
} // namespace unit_test
} // namespace orvex
