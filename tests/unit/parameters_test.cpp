// The run-time parameters: command line and environment, value tables,
// removal of recognised arguments, the seed conversion, refused values and interpret_long.
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/detail/invalid_parameter.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace orvex::unit_test;

namespace {

// Feeds made-up argument vectors and environment variables to runtime_config::init, then checks
// what the accessors return and which arguments are left. The broad cases go through run_cases,
// which compares a snapshot of the accessors with the expected values; the other tests call init
// or the conversion directly. The process environment and the settings behind runtime_config
// outlive a test, so a test that sets variables clears them at its end. The state before the first
// init can't be had back later, so it is recorded ahead of the tests.
char const* const all_variables[] = {
    "ORVEX_TEST_LOG_LEVEL",     "ORVEX_TEST_RESULT_CODE",          "ORVEX_TEST_REPORT_LEVEL",
    "ORVEX_TESTS_TO_RUN",       "ORVEX_TEST_SAVE_PATTERN",         "ORVEX_TEST_BUILD_INFO",
    "ORVEX_TEST_SHOW_PROGRESS", "ORVEX_TEST_CATCH_SYSTEM_ERRORS", "ORVEX_TEST_REPORT_FORMAT",
    "ORVEX_TEST_LOG_FORMAT",    "ORVEX_TEST_OUTPUT_FORMAT",        "ORVEX_TEST_DETECT_MEMORY_LEAK",
    "ORVEX_TEST_RANDOM",
};

// Name and value pairs. The pointers are not owned, but setenv copies both strings, so they need
// to live only until set_environment returns.
typedef std::vector<std::pair<char const*, char const*>> environment;

// Sets exactly the given parameter variables; the others are removed.
void set_environment(environment const& env)
{
    // Clearing comes first because a variable may be left from an earlier case or come from the
    // shell that started the tests. A new parameter needs its variable in all_variables, or such a
    // leftover would reach init.
    for(char const* name : all_variables)
        unsetenv(name);
    for(auto const& var : env)
        setenv(var.first, var.second, 1);
}

// A modifiable argument vector with its terminating null pointer. An entry
// "<null>" stands for a null pointer.
struct arguments {
    // The entries of m_argv point into the strings of this object's own m_storage, not into args.
    // They hold for this object alone and only while those strings are not changed.
    explicit arguments(std::vector<std::string> const& args) : m_storage(args)
    {
        // The loop takes a non-const reference because an argument vector needs char*. For an
        // empty string &s[0] is the address of its terminating null, so "" becomes a valid empty
        // argument and not a null entry.
        for(std::string& s : m_storage)
            m_argv.push_back(s == "<null>" ? nullptr : &s[0]);
        m_argv.push_back(nullptr);
        // The count leaves out the terminator: {"prog", "x"} gives a count of 2 and three entries
        // in m_argv.
        m_argc = static_cast<int>(args.size());
    }

    // What is left, up to the count, and whether the entry at the count is null.
    std::vector<std::string> left() const
    {
        // Null entries turn back into "<null>", so the result can be compared with a list written
        // in the same notation as the constructor's input.
        std::vector<std::string> out;
        for(int i = 0; i < m_argc; ++i)
            out.push_back(m_argv[static_cast<std::size_t>(i)] ? m_argv[static_cast<std::size_t>(i)] : "<null>");
        return out;
    }
    // The terminator has to move down with the count. If init takes one of three arguments away,
    // entry 2 must be null, not entry 3.
    bool terminated() const { return m_argv[static_cast<std::size_t>(m_argc)] == nullptr; }

    std::vector<std::string> m_storage;
    // init removes arguments by changing these pointers and the count; the characters in m_storage
    // stay where they are.
    std::vector<char*> m_argv;
    int m_argc;
};

// The initialisers are what the accessors return after an init that was given nothing, so a case
// states only its differences from them. A new field also has to go into operator==, operator<<
// and current_values.
struct values {
    bool no_result_code = false;
    bool save_pattern = false;
    bool show_build_info = false;
    bool show_progress = false;
    // The one switch that is on by default; before the first init it reads false.
    bool catch_sys_errors = true;
    std::string test_to_run;
    unsigned random_seed = 0;
    // Stands for "no level chosen", which is also the result of an empty value.
    log_level log = invalid_log_level;
    report_level report = INV_REPORT_LEVEL;
    output_format report_format = CLF;
    output_format log_format = CLF;
    // Both a missing and an empty parameter give 1, while an explicit "0" gives 0.
    long detect_memory_leak = 1;

    // A field left out here would let a wrong value pass without a failure.
    bool operator==(values const& o) const
    {
        return no_result_code == o.no_result_code && save_pattern == o.save_pattern
            && show_build_info == o.show_build_info && show_progress == o.show_progress
            && catch_sys_errors == o.catch_sys_errors && test_to_run == o.test_to_run && random_seed == o.random_seed
            && log == o.log && report == o.report && report_format == o.report_format && log_format == o.log_format
            && detect_memory_leak == o.detect_memory_leak;
    }
};

// GoogleTest finds this operator by the argument's type and prints both sides with it when a
// comparison fails; without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, values const& v)
{
    return os << "{no_result_code " << v.no_result_code << ", save_pattern " << v.save_pattern << ", build_info "
              << v.show_build_info << ", show_progress " << v.show_progress << ", catch " << v.catch_sys_errors
              << ", test_to_run '" << v.test_to_run << "', seed " << v.random_seed << ", log " << v.log << ", report "
              << v.report << ", report_format " << v.report_format << ", log_format " << v.log_format << ", mem "
              << v.detect_memory_leak << "}";
}

values current_values()
{
    values v;
    v.no_result_code = runtime_config::no_result_code();
    v.save_pattern = runtime_config::save_pattern();
    v.show_build_info = runtime_config::show_build_info();
    v.show_progress = runtime_config::show_progress();
    v.catch_sys_errors = runtime_config::catch_sys_errors();
    // The text is copied by start and length, which does not rely on a terminating null at its
    // end. The copy also stays readable once the argument or variable behind it is gone.
    const_string const ttr = runtime_config::test_to_run();
    v.test_to_run.assign(ttr.begin(), ttr.size());
    v.random_seed = runtime_config::random_seed();
    v.log = runtime_config::log_level();
    v.report = runtime_config::report_level();
    v.report_format = runtime_config::report_format();
    v.log_format = runtime_config::log_format();
    v.detect_memory_leak = runtime_config::detect_memory_leak();
    return v;
}

// What the accessors return before any init, read by a global test
// environment: its SetUp runs before the first test, whatever order the
// tests run in.
struct before_init_t {
    // Each initialiser differs from what the test below expects, so the test fails if the snapshot
    // was never taken.
    bool no_result_code = true;
    bool catch_sys_errors = true;
    bool test_to_run_empty = false;
    unsigned random_seed = 1;
    log_level log = invalid_log_level;
    report_level report = INV_REPORT_LEVEL;
    long detect_memory_leak = -1;
} before_init;

// The object is registered while the file's static variables are initialised, which is before the
// tests run. GoogleTest takes ownership of it, so nothing here deletes it.
class before_init_snapshot : public ::testing::Environment {
public:
    void SetUp() override
    {
        before_init.no_result_code = runtime_config::no_result_code();
        before_init.catch_sys_errors = runtime_config::catch_sys_errors();
        before_init.test_to_run_empty = runtime_config::test_to_run().is_empty();
        before_init.random_seed = runtime_config::random_seed();
        before_init.log = runtime_config::log_level();
        before_init.report = runtime_config::report_level();
        before_init.detect_memory_leak = runtime_config::detect_memory_leak();
    }
};

::testing::Environment* const before_init_environment
    = ::testing::AddGlobalTestEnvironment(new before_init_snapshot);

// Before init every value is zero, false or empty.
TEST(RuntimeConfig, BeforeInitEverythingIsZero)
{
    EXPECT_FALSE(before_init.no_result_code);
    // False here but true after an init with nothing given: the default is put in place by init,
    // not by static initialisation.
    EXPECT_FALSE(before_init.catch_sys_errors);
    EXPECT_TRUE(before_init.test_to_run_empty);
    EXPECT_EQ(before_init.random_seed, 0u);
    // Here too the start value is not the default: init without a level gives invalid_log_level,
    // and INV_REPORT_LEVEL for the report.
    EXPECT_EQ(before_init.log, log_successful_tests);
    EXPECT_EQ(before_init.report, CONFIRMATION_REPORT);
    EXPECT_EQ(before_init.detect_memory_leak, 0);
}

struct param_case {
    char const* title;
    std::vector<std::string> args; // after the program name
    environment env;
    // An empty function means that the defaults are expected unchanged.
    std::function<void(values&)> expect; // changes from the defaults
    std::vector<std::string> left;       // after the program name
};

// Runs each case against a fresh argument vector and compares the settings, the remaining
// arguments and the terminator. A failed check does not stop the later cases.
void run_cases(std::vector<param_case> const& cases)
{
    for(param_case const& c : cases) {
        SCOPED_TRACE(c.title);
        set_environment(c.env);
        // init does not read the first entry as a parameter, so a program name has to stand before
        // the case's own arguments.
        std::vector<std::string> args{"prog"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // This must stay alive until current_values has run, because test_to_run may point into
        // its strings.
        arguments a(args);
        runtime_config::init(&a.m_argc, a.m_argv.data());

        values expected;
        // Calling an empty std::function would throw std::bad_function_call.
        if(c.expect)
            c.expect(expected);
        EXPECT_EQ(current_values(), expected);

        std::vector<std::string> left{"prog"};
        left.insert(left.end(), c.left.begin(), c.left.end());
        EXPECT_EQ(a.left(), left);
        EXPECT_TRUE(a.terminated());
    }
    // The last case's variables would otherwise still be set when the next test calls init.
    set_environment({});
}

// The source is chosen for each parameter on its own, and an empty value on the command line still
// counts as given. So "--log_level=" beats a variable set to "all" and leaves invalid_log_level,
// and "--output_format=" hides CLF in the environment and lets "--log_format=xml" stand.
TEST(RuntimeConfig, CommandLineAndEnvironment)
{
    // The lists of remaining arguments also fix the count. With null entries, the program name and
    // four arguments make 5; taking out "--log_level=warning" leaves 4, with both nulls kept in
    // place. In the "--" case 9 entries become 8, since the two parameters after the first "--"
    // are neither read nor removed.
    run_cases({
        {"nothing given", {}, {}, nullptr, {}},
        {"command line wins over the environment",
         {"--log_level=message"},
         {{"ORVEX_TEST_LOG_LEVEL", "error"}},
         [](values& v) { v.log = log_messages; },
         {}},
        {"environment alone", {}, {{"ORVEX_TEST_LOG_LEVEL", "error"}}, [](values& v) { v.log = log_all_errors; }, {}},
        {"level names in any case, switches exact",
         {"--log_level=MESSAGE", "--build_info=no", "--show_progress=no", "--save_pattern=yes"},
         {},
         [](values& v) {
             // "MESSAGE" matches in spite of its case. The two switches given as "no" are already
             // off by default, so they need no line here.
             v.log = log_messages;
             v.save_pattern = true;
         },
         {}},
        {"malformed names stay",
         {"--log_level", "--log_levelx=all", "--log_level =all", "-log_level=all", "--LOG_LEVEL=all", "log_level=all"},
         {},
         nullptr,
         {"--log_level", "--log_levelx=all", "--log_level =all", "-log_level=all", "--LOG_LEVEL=all", "log_level=all"}},
        {"the first of two is used and removed",
         {"a", "--report_level=short", "b", "--report_level=detailed", "c"},
         {},
         [](values& v) { v.report = SHORT_REPORT; },
         {"a", "b", "--report_level=detailed", "c"}},
        {"an empty value overrides the environment",
         {"--log_level=", "--report_format="},
         {{"ORVEX_TEST_LOG_LEVEL", "all"}, {"ORVEX_TEST_REPORT_FORMAT", "XML"}},
         nullptr,
         {}},
        {"output format overrides both",
         {"--output_format=XML", "--log_format=HRF"},
         {},
         [](values& v) { v.log_format = v.report_format = XML; },
         {}},
        {"empty output format changes nothing",
         {"--log_format=xml", "--output_format="},
         {{"ORVEX_TEST_OUTPUT_FORMAT", "CLF"}},
         [](values& v) { v.log_format = XML; },
         {}},
        {"per parameter: command line for one, environment for another",
         {"--report_format=XML"},
         {{"ORVEX_TEST_REPORT_FORMAT", "CLF"}, {"ORVEX_TEST_LOG_FORMAT", "XML"}},
         [](values& v) { v.log_format = v.report_format = XML; },
         {}},
        {"result code switch",
         {"--result_code=no", "--catch_system_errors=no"},
         {},
         [](values& v) {
             // The sense is turned round for this one: "--result_code=no" makes no_result_code
             // true, while "--catch_system_errors=no" makes catch_sys_errors false.
             v.no_result_code = true;
             v.catch_sys_errors = false;
         },
         {}},
        {"test to run is kept as it is",
         {"--run_test=suite one/case=2 "},
         {{"ORVEX_TESTS_TO_RUN", "other"}},
         [](values& v) { v.test_to_run = "suite one/case=2 "; },
         {}},
        {"memory leak values",
         {"--detect_memory_leak=-3"},
         {},
         [](values& v) { v.detect_memory_leak = -3; },
         {}},
        {"memory leak zero", {}, {{"ORVEX_TEST_DETECT_MEMORY_LEAK", "0"}}, [](values& v) { v.detect_memory_leak = 0; }, {}},
        {"empty memory leak value gives 1",
         {"--detect_memory_leak="},
         {{"ORVEX_TEST_DETECT_MEMORY_LEAK", "5"}},
         nullptr,
         {}},
        {"empty, odd and unknown arguments stay in their order",
         {"", "=", "--=x", "--random", "--unknown=1", "-", "--log_level=all", "--log_level=all", "--"},
         {},
         [](values& v) { v.log = log_successful_tests; },
         {"", "=", "--=x", "--random", "--unknown=1", "-", "--log_level=all", "--"}},
        {"nothing after -- is read, and the rest closes up with it",
         {"a", "--log_level=warning", "b", "--", "--log_level=all", "--report_level=no", "--", "c"},
         {},
         [](values& v) { v.log = log_warnings; },
         {"a", "b", "--", "--log_level=all", "--report_level=no", "--", "c"}},
        {"null entries are skipped",
         {"<null>", "--log_level=warning", "<null>", "x"},
         {},
         [](values& v) { v.log = log_warnings; },
         {"<null>", "<null>", "x"}},
    });
}

TEST(RuntimeConfig, AllThirteenFromEitherSource)
{
    // Both sources must give this same result. Each value differs from its default, so a parameter
    // that init ignored would show up.
    auto const all = [](values& v) {
        v.no_result_code = true;
        v.save_pattern = true;
        v.show_build_info = true;
        v.show_progress = true;
        v.catch_sys_errors = false;
        v.test_to_run = "t";
        v.random_seed = 9;
        v.log = log_test_suites;
        v.report = DETAILED_REPORT;
        // Thirteen parameters fill twelve fields, because the output format has none of its own.
        // Both single formats are given as CLF, so XML here can only come from the output format.
        v.report_format = XML;
        v.log_format = XML;
        v.detect_memory_leak = 42;
    };
    run_cases({
        {"command line",
         {"--log_level=test_suite", "--result_code=no", "--report_level=detailed", "--run_test=t", "--save_pattern=yes",
          "--build_info=yes", "--show_progress=yes", "--catch_system_errors=no", "--report_format=CLF",
          "--log_format=CLF", "--output_format=XML", "--detect_memory_leak=42", "--random=9", "user"},
         {},
         all,
         {"user"}},
        {"environment",
         {"user"},
         {{"ORVEX_TEST_LOG_LEVEL", "test_suite"},
          {"ORVEX_TEST_RESULT_CODE", "no"},
          {"ORVEX_TEST_REPORT_LEVEL", "detailed"},
          {"ORVEX_TESTS_TO_RUN", "t"},
          {"ORVEX_TEST_SAVE_PATTERN", "yes"},
          {"ORVEX_TEST_BUILD_INFO", "yes"},
          {"ORVEX_TEST_SHOW_PROGRESS", "yes"},
          {"ORVEX_TEST_CATCH_SYSTEM_ERRORS", "no"},
          {"ORVEX_TEST_REPORT_FORMAT", "CLF"},
          {"ORVEX_TEST_LOG_FORMAT", "CLF"},
          {"ORVEX_TEST_OUTPUT_FORMAT", "XML"},
          {"ORVEX_TEST_DETECT_MEMORY_LEAK", "42"},
          {"ORVEX_TEST_RANDOM", "9"}},
         all,
         {"user"}},
    });
}

TEST(RuntimeConfig, ValueTables)
{
    // "all" and "success" share a level. The empty text comes last, straight after a row that sets
    // log_nothing, so it also shows that init does not keep the level from the call before.
    struct {
        char const* text;
        log_level level;
    } const log_levels[] = {
        {"all", log_successful_tests},        {"success", log_successful_tests},
        {"test_suite", log_test_suites},      {"message", log_messages},
        {"warning", log_warnings},            {"error", log_all_errors},
        {"cpp_exception", log_cpp_exception_errors}, {"system_error", log_system_errors},
        {"fatal_error", log_fatal_errors},    {"nothing", log_nothing},
        {"ALL", log_successful_tests},        {"Fatal_Error", log_fatal_errors},
        {"NoThInG", log_nothing},             {"", invalid_log_level},
    };
    for(auto const& c : log_levels) {
        set_environment({{"ORVEX_TEST_LOG_LEVEL", c.text}});
        // With neither count nor vector, init takes its values from the environment alone.
        runtime_config::init(nullptr, nullptr);
        EXPECT_EQ(runtime_config::log_level(), c.level) << c.text;
    }

    // "no" is a real choice, NO_REPORT, and differs from INV_REPORT_LEVEL, which an empty value
    // gives.
    struct {
        char const* text;
        report_level level;
    } const report_levels[] = {{"confirm", CONFIRMATION_REPORT}, {"short", SHORT_REPORT}, {"detailed", DETAILED_REPORT},
                               {"no", NO_REPORT},                {"NO", NO_REPORT},      {"Detailed", DETAILED_REPORT},
                               {"", INV_REPORT_LEVEL}};
    for(auto const& c : report_levels) {
        set_environment({{"ORVEX_TEST_REPORT_LEVEL", c.text}});
        runtime_config::init(nullptr, nullptr);
        EXPECT_EQ(runtime_config::report_level(), c.level) << c.text;
    }

    // HRF and CLF name the same format, which is also the default, so only the XML rows can tell a
    // text that was read from one that was ignored.
    struct {
        char const* text;
        output_format format;
    } const formats[] = {{"HRF", CLF}, {"CLF", CLF}, {"XML", XML}, {"xml", XML}, {"Xml", XML},
                         {"hrf", CLF}, {"", CLF}};
    for(auto const& c : formats) {
        set_environment({{"ORVEX_TEST_LOG_FORMAT", c.text}, {"ORVEX_TEST_REPORT_FORMAT", c.text}});
        runtime_config::init(nullptr, nullptr);
        EXPECT_EQ(runtime_config::log_format(), c.format) << c.text;
        EXPECT_EQ(runtime_config::report_format(), c.format) << c.text;
    }
    set_environment({});
}

TEST(RuntimeConfig, RandomSeedConversion)
{
    // An empty text counts as 0, leading zeros are allowed ("007" is 7), and 4294967295 is the
    // largest value of a 32-bit unsigned.
    struct {
        char const* text;
        unsigned seed;
    } const good[] = {{"", 0}, {"0", 0}, {"1", 1}, {"7", 7}, {"007", 7}, {"4294967295", 4294967295u}};
    for(auto const& c : good) {
        set_environment({});
        std::string arg = std::string("--random=") + c.text;
        arguments a({"prog", arg});
        runtime_config::init(&a.m_argc, a.m_argv.data());
        EXPECT_EQ(runtime_config::random_seed(), c.seed) << "'" << c.text << "'";
        // The argument is removed even when its value is empty, which leaves just the program
        // name.
        EXPECT_EQ(a.m_argc, 1);
    }

    // The environment's seed goes through the same conversion.
    set_environment({{"ORVEX_TEST_RANDOM", "12"}});
    runtime_config::init(nullptr, nullptr);
    EXPECT_EQ(runtime_config::random_seed(), 12u);
    set_environment({});
}

// A value that is none of its parameter's values is refused, naming the
// parameter as it was given and the value; every recognised argument is
// still removed and no value changes.
TEST(RuntimeConfig, InvalidValuesAreRefused)
{
    std::string const seed = "; expected a decimal number from 0 to 4294967295";
    std::string const yes_no = "; expected yes or no";
    std::string const levels = "; expected one of all, success, test_suite, message, warning, error, cpp_exception, "
                               "system_error, fatal_error, nothing";
    // The log format's message also lists TAP, which the report and output formats do not offer.
    std::string const formats = "; expected one of HRF, CLF, XML";
    std::string const log_formats = "; expected one of HRF, CLF, XML, TAP";
    struct {
        char const* argument; // or, without a leading "--", VARIABLE=value
        // The whole text of the exception. A line feed in the refused value appears in it as the
        // four characters \x0A, so the message stays on one line.
        std::string message;
    } const cases[] = {
        {"--random=seven", "invalid value \"seven\" for --random" + seed},
        {"--random=4294967296", "invalid value \"4294967296\" for --random" + seed},
        {"--random= 5", "invalid value \" 5\" for --random" + seed},
        {"--random=5 ", "invalid value \"5 \" for --random" + seed},
        {"--random=-1", "invalid value \"-1\" for --random" + seed},
        {"--random=+7", "invalid value \"+7\" for --random" + seed},
        {"--random=0x10", "invalid value \"0x10\" for --random" + seed},
        {"--random=99999999999999999999999", "invalid value \"99999999999999999999999\" for --random" + seed},
        {"ORVEX_TEST_RANDOM=garbage", "invalid value \"garbage\" for ORVEX_TEST_RANDOM" + seed},
        {"--log_level=bogus", "invalid value \"bogus\" for --log_level" + levels},
        {"--log_level=all ", "invalid value \"all \" for --log_level" + levels},
        {"ORVEX_TEST_LOG_LEVEL=messages", "invalid value \"messages\" for ORVEX_TEST_LOG_LEVEL" + levels},
        {"--report_level=none",
         "invalid value \"none\" for --report_level; expected one of confirm, short, detailed, failures, no"},
        {"--report_level=no\nno",
         "invalid value \"no\\x0Ano\" for --report_level; expected one of confirm, short, detailed, failures, no"},
        {"--report_format=xm", "invalid value \"xm\" for --report_format" + formats},
        {"--log_format=json", "invalid value \"json\" for --log_format" + log_formats},
        {"--output_format=XMLX", "invalid value \"XMLX\" for --output_format" + formats},
        {"ORVEX_TEST_OUTPUT_FORMAT=x", "invalid value \"x\" for ORVEX_TEST_OUTPUT_FORMAT" + formats},
        {"--catch_system_errors=NO", "invalid value \"NO\" for --catch_system_errors" + yes_no},
        {"--result_code=No", "invalid value \"No\" for --result_code" + yes_no},
        {"--save_pattern=y", "invalid value \"y\" for --save_pattern" + yes_no},
        {"--build_info=yes ", "invalid value \"yes \" for --build_info" + yes_no},
        {"--show_progress=1", "invalid value \"1\" for --show_progress" + yes_no},
        {"ORVEX_TEST_SHOW_PROGRESS=YES", "invalid value \"YES\" for ORVEX_TEST_SHOW_PROGRESS" + yes_no},
    };
    for(auto const& c : cases) {
        SCOPED_TRACE(c.argument);
        // Settle every value first, so that an unchanged one is visible.
        set_environment({});
        // None of these three values is a default, so the checks below can tell "left alone" from
        // "reset to the default" as well as from "overwritten".
        arguments settle({"prog", "--log_level=nothing", "--report_level=short", "--detect_memory_leak=5"});
        runtime_config::init(&settle.m_argc, settle.m_argv.data());

        std::string const text = c.argument;
        environment env;
        // The valid parameters around the refused one must be removed but must not take effect.
        std::vector<std::string> args{"prog", "--run_test=t", "--detect_memory_leak=2", "user"};
        std::string name, value;
        if(text.compare(0, 2, "--") == 0) {
            // Position 2 puts the refused argument between the valid ones: prog, --run_test=t, the
            // refused one, --detect_memory_leak=2, user. This covers removal both before and after
            // it.
            args.insert(args.begin() + 2, text);
        } else {
            // Splits at the first '=': "ORVEX_TEST_RANDOM=garbage" gives the variable's name and
            // "garbage". Both strings are declared outside this block because env keeps pointers
            // into them until set_environment has run.
            name = text.substr(0, text.find('='));
            value = text.substr(text.find('=') + 1);
            env.push_back({name.c_str(), value.c_str()});
        }
        set_environment(env);
        arguments a(args);
        try {
            runtime_config::init(&a.m_argc, a.m_argv.data());
            // Records the failure without leaving the loop, so the checks on values and arguments
            // still run.
            ADD_FAILURE() << "no exception";
        } catch(runtime_config::invalid_parameter const& ex) {
            EXPECT_EQ(ex.what(), c.message);
        }
        EXPECT_FALSE(runtime_config::no_result_code());
        // "--run_test=t" stands before the refused argument and is valid, yet it must not have
        // been stored.
        EXPECT_TRUE(runtime_config::test_to_run().is_empty());
        EXPECT_EQ(runtime_config::log_level(), log_nothing);
        EXPECT_EQ(runtime_config::report_level(), SHORT_REPORT);
        // 5 comes from the settling call; 2 would mean that the valid argument took effect, and 1
        // that the default was put back.
        EXPECT_EQ(runtime_config::detect_memory_leak(), 5);
        EXPECT_EQ(a.left(), (std::vector<std::string>{"prog", "user"}));
        EXPECT_TRUE(a.terminated());
    }
    set_environment({});
}

TEST(RuntimeConfig, ProgramNameIsNeverExamined)
{
    set_environment({});
    // The first of two equal parameters wins, so had entry 0 been read, the level would be
    // log_successful_tests and not log_warnings.
    arguments a({"--log_level=all", "--log_level=warning"});
    runtime_config::init(&a.m_argc, a.m_argv.data());
    EXPECT_EQ(runtime_config::log_level(), log_warnings);
    EXPECT_EQ(a.left(), (std::vector<std::string>{"--log_level=all"}));

    // With the program name as the sole entry there is nothing to read, and the variables are
    // cleared, so the level is the one for "not given".
    arguments alone({"--log_level=all"});
    runtime_config::init(&alone.m_argc, alone.m_argv.data());
    EXPECT_EQ(runtime_config::log_level(), invalid_log_level);
    EXPECT_EQ(alone.m_argc, 1);
}

TEST(RuntimeConfig, MissingArgumentsFallBackToTheEnvironment)
{
    set_environment({{"ORVEX_TEST_LOG_LEVEL", "fatal_error"}, {"ORVEX_TEST_RANDOM", "3"}});

    // No count.
    arguments a({"prog", "--log_level=all"});
    // Without a count the end of the vector is unknown, so the vector is neither read nor changed
    // and "all" has no effect.
    runtime_config::init(nullptr, a.m_argv.data());
    EXPECT_EQ(runtime_config::log_level(), log_fatal_errors);
    EXPECT_EQ(runtime_config::random_seed(), 3u);
    EXPECT_EQ(a.left(), (std::vector<std::string>{"prog", "--log_level=all"}));

    // No vector.
    int argc = 3;
    // A count of 3 promises entries that a null vector does not have; init must not follow the
    // pointer and must leave the count as it is.
    runtime_config::init(&argc, nullptr);
    EXPECT_EQ(runtime_config::log_level(), log_fatal_errors);
    EXPECT_EQ(argc, 3);

    // A count of 0 and of less than 0, with only the terminator.
    for(int count : {0, -1}) {
        char* empty[] = {nullptr};
        // init gets the address of a modifiable int, so a copy is passed and count stays available
        // for the comparison.
        int n = count;
        runtime_config::init(&n, empty);
        EXPECT_EQ(runtime_config::log_level(), log_fatal_errors);
        EXPECT_EQ(n, count);
    }
    set_environment({});
}

TEST(RuntimeConfig, TestToRunPointsIntoItsSource)
{
    set_environment({{"ORVEX_TESTS_TO_RUN", "from env"}});
    runtime_config::init(nullptr, nullptr);
    // The same address, not just equal text: test_to_run refers to the variable's own characters.
    // The source therefore has to stay in place for as long as the value is read.
    EXPECT_EQ(runtime_config::test_to_run().begin(), std::getenv("ORVEX_TESTS_TO_RUN"));
    EXPECT_EQ(runtime_config::test_to_run().size(), 8u);

    arguments a({"prog", "--run_test=abc"});
    // Saved before init, which takes this entry out of m_argv. The characters stay in m_storage,
    // so the address remains valid.
    char const* const arg = a.m_argv[1];
    runtime_config::init(&a.m_argc, a.m_argv.data());
    // "--run_test=" has 11 characters, so the value "abc" covers offsets 11 to 14, the end not
    // included.
    EXPECT_EQ(runtime_config::test_to_run().begin(), arg + 11);
    EXPECT_EQ(runtime_config::test_to_run().end(), arg + 14);
    set_environment({});
}

TEST(RuntimeConfig, InterpretLong)
{
    // The conversion works in base ten and refuses nothing; a minus sign negates only as the first
    // character. With '-' at 45 and '0' at 48, a later '-' counts as -3: "1-2" gives (10 - 3) * 10
    // + 2 = 72, and "--5" gives -(-30 + 5) = 25. "no" gives 62 * 10 + 63 = 683. The largest row
    // still fits a 32-bit long.
    struct {
        char const* text;
        long value;
    } const cases[] = {
        {"", 0},     {"0", 0},    {"7", 7},       {"123", 123},       {"-45", -45},
        {"-", 0},    {"-0", 0},   {"0012", 12},
        // Every character counts as its code minus that of '0'.
        {"yes", ('y' - '0') * 100 + ('e' - '0') * 10 + ('s' - '0')},
        {"no", ('n' - '0') * 10 + ('o' - '0')},
        {"1-2", (1 * 10 + ('-' - '0')) * 10 + 2},
        {"--5", -(('-' - '0') * 10 + 5)},
        {"2147483647", 2147483647L},
    };
    for(auto const& c : cases)
        EXPECT_EQ(runtime_config::interpret_long(c.text), c.value) << "'" << c.text << "'";
}

} // namespace
