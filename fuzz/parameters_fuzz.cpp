// Fuzz target: the run-time parameter reader, with an argument vector and
// the ORVEX_ environment variables made from the input.
//
// The reader keeps its values in process-wide statics, so every input sets
// or unsets all thirteen variables and calls init afresh. Each outcome is
// compared with a model of the rules: which arguments are consumed (the
// first --name=value of each parameter before any "--", never argv[0]),
// what every accessor returns, and that init throws invalid_parameter
// exactly when a value is none of its parameter's values, naming it, after
// consuming every recognised argument and with no value changed.
#include <orvex/test/detail/invalid_parameter.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace rc = orvex::unit_test::runtime_config;
using orvex::unit_test::const_string;

namespace {

struct parameter {
    char const* env;
    char const* cla; // without the leading "--"
};

// In the order init reads them.
parameter const parameters[] = {
    {"ORVEX_TEST_RESULT_CODE", "result_code"},
    {"ORVEX_TEST_SAVE_PATTERN", "save_pattern"},
    {"ORVEX_TEST_BUILD_INFO", "build_info"},
    {"ORVEX_TEST_SHOW_PROGRESS", "show_progress"},
    {"ORVEX_TEST_CATCH_SYSTEM_ERRORS", "catch_system_errors"},
    {"ORVEX_TESTS_TO_RUN", "run_test"},
    {"ORVEX_TEST_RANDOM", "random"},
    {"ORVEX_TEST_LOG_LEVEL", "log_level"},
    {"ORVEX_TEST_REPORT_LEVEL", "report_level"},
    {"ORVEX_TEST_REPORT_FORMAT", "report_format"},
    {"ORVEX_TEST_LOG_FORMAT", "log_format"},
    {"ORVEX_TEST_OUTPUT_FORMAT", "output_format"},
    {"ORVEX_TEST_DETECT_MEMORY_LEAK", "detect_memory_leak"},
};
enum { n_parameters = sizeof(parameters) / sizeof(parameters[0]), random_index = 6 };

// A few spellings the fuzzer would take long to find.
char const* const value_words[] = {"yes", "no", "YES", "No", "all", "SUCCESS", "test_suite", "message",
                                   "Warning", "error", "cpp_exception", "system_error", "fatal_error",
                                   "nothing", "confirm", "Short", "detailed", "hrf", "CLF", "xml", "0",
                                   "4294967295", "4294967296", "-1", "+7", " 5", "5 ", "12a", "-", ""};

[[noreturn]] void fail(char const* what)
{
    std::fprintf(stderr, "parameters_fuzz: %s\n", what);
    std::abort();
}

void expect(bool condition, char const* what)
{
    if(!condition)
        fail(what);
}

bool iequal(std::string const& a, char const* b)
{
    std::size_t const n = std::strlen(b);
    if(a.size() != n)
        return false;
    for(std::size_t i = 0; i < n; ++i) {
        if(std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool is_switch(std::string const& v)
{
    return v.empty() || v == "yes" || v == "no";
}

int log_level_of(std::string const& v)
{
    using namespace orvex::unit_test;
    static struct {
        char const* name;
        log_level level;
    } const table[] = {{"all", log_successful_tests},     {"success", log_successful_tests},
                       {"test_suite", log_test_suites},   {"message", log_messages},
                       {"warning", log_warnings},         {"error", log_all_errors},
                       {"cpp_exception", log_cpp_exception_errors}, {"system_error", log_system_errors},
                       {"fatal_error", log_fatal_errors}, {"nothing", log_nothing}};
    for(auto const& row : table) {
        if(iequal(v, row.name))
            return row.level;
    }
    return invalid_log_level;
}

int report_level_of(std::string const& v)
{
    using namespace orvex::unit_test;
    if(iequal(v, "confirm"))
        return CONFIRMATION_REPORT;
    if(iequal(v, "short"))
        return SHORT_REPORT;
    if(iequal(v, "detailed"))
        return DETAILED_REPORT;
    if(iequal(v, "no"))
        return NO_REPORT;
    return INV_REPORT_LEVEL;
}

int format_of(std::string const& v)
{
    return iequal(v, "xml") ? orvex::unit_test::XML : orvex::unit_test::CLF;
}

bool is_format(std::string const& v)
{
    return v.empty() || iequal(v, "xml") || iequal(v, "hrf") || iequal(v, "clf");
}

long memory_leak_of(std::string v)
{
    if(v.empty())
        return 1;
    bool const negative = v[0] == '-';
    if(negative)
        v.erase(0, 1);
    unsigned long total = 0;
    for(char c : v)
        total = total * 10 + static_cast<unsigned long>(static_cast<long>(c) - '0');
    return static_cast<long>(negative ? 0 - total : total);
}

// Whether the seed text is valid (empty, or decimal digits alone for a
// number that fits an unsigned int), and its value.
bool seed_of(std::string const& v, unsigned& value)
{
    value = 0;
    if(v.empty())
        return true;
    for(char c : v) {
        if(!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    errno = 0;
    unsigned long long const n = std::strtoull(v.c_str(), nullptr, 10);
    if(errno == ERANGE || n > UINT_MAX)
        return false;
    value = static_cast<unsigned>(n);
    return true;
}

// Whether the text is one of the parameter's values.
bool is_valid(int p, std::string const& v)
{
    unsigned seed;
    switch(p) {
    case 0: case 1: case 2: case 3: case 4:
        return is_switch(v);
    case 5: case 12:
        return true;
    case random_index:
        return seed_of(v, seed);
    case 7:
        return v.empty() || log_level_of(v) != orvex::unit_test::invalid_log_level;
    case 8:
        return v.empty() || report_level_of(v) != orvex::unit_test::INV_REPORT_LEVEL;
    default:
        return is_format(v);
    }
}

// Sets a variable through putenv with one buffer per variable: setenv
// would copy every value into memory that is never given back, which over
// millions of inputs reaches the fuzzer's memory limit.
void set_variable(int p, std::string const& value)
{
    static char buffers[n_parameters][128];
    std::snprintf(buffers[p], sizeof(buffers[p]), "%s=%s", parameters[p].env, value.c_str());
    putenv(buffers[p]);
}

} // namespace

// The library's single-function adapter refers to this.
int test_main(int, char*[])
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);

    auto text = [&in]() {
        if(in.ConsumeBool())
            return std::string(value_words[in.ConsumeIntegralInRange<std::size_t>(
                0, sizeof(value_words) / sizeof(value_words[0]) - 1)]);
        std::string s = in.ConsumeRandomLengthString(64);
        return std::string(s.c_str()); // arguments and variables end at a NUL
    };
    auto parameter_name = [&in]() -> parameter const& {
        return parameters[in.ConsumeIntegralInRange<int>(0, n_parameters - 1)];
    };

    // The arguments: parameters, near misses and anything else.
    std::vector<std::string> args;
    int const n_args = in.ConsumeIntegralInRange<int>(0, 12);
    for(int i = 0; i <= n_args; ++i) {
        switch(in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            args.push_back(text());
            break;
        case 1:
            args.push_back(std::string("--") + parameter_name().cla + "=" + text());
            break;
        case 2: // the name with something else after it, or cut short
        {
            std::string s = std::string("--") + parameter_name().cla;
            s = in.ConsumeBool() ? s + text() : s.substr(0, in.ConsumeIntegralInRange<std::size_t>(0, s.size()));
            args.push_back(s);
            break;
        }
        default:
            args.push_back(std::string("-") + parameter_name().cla + "=" + text());
        }
    }

    std::string env_values[n_parameters];
    bool env_set[n_parameters];
    for(int p = 0; p < n_parameters; ++p) {
        env_set[p] = in.ConsumeBool();
        if(env_set[p]) {
            env_values[p] = text();
            set_variable(p, env_values[p]);
        } else {
            unsetenv(parameters[p].env);
        }
    }

    // The model: the value of each parameter and the arguments left over.
    std::vector<std::size_t> left; // indices into args
    for(std::size_t i = 0; i < args.size(); ++i)
        left.push_back(i);
    std::string value[n_parameters];
    std::string origin[n_parameters];
    for(int p = 0; p < n_parameters; ++p) {
        std::string const prefix = std::string("--") + parameters[p].cla + "=";
        bool found = false;
        // Nothing from "--" on is read.
        for(std::size_t k = 1; k < left.size() && args[left[k]] != "--"; ++k) {
            if(args[left[k]].compare(0, prefix.size(), prefix) == 0) {
                value[p] = args[left[k]].substr(prefix.size());
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
                found = true;
                break;
            }
        }
        if(!found)
            value[p] = env_set[p] ? env_values[p] : std::string();
        origin[p] = found ? std::string("--") + parameters[p].cla : std::string(parameters[p].env);
    }
    // The first invalid value in reading order is the one refused.
    int refused = -1;
    for(int p = 0; p < n_parameters && refused < 0; ++p) {
        if(!is_valid(p, value[p]))
            refused = p;
    }

    std::vector<char*> argv;
    for(std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    std::vector<char*> const original = argv;
    int argc = static_cast<int>(args.size());

    // What an invalid value must leave unchanged.
    bool const old_switches[] = {rc::no_result_code(), rc::save_pattern(), rc::show_build_info(),
                                 rc::show_progress(), rc::catch_sys_errors()};
    unsigned const old_seed = rc::random_seed();
    int const old_log_level = rc::log_level();
    int const old_report_level = rc::report_level();
    long const old_memory_leak = rc::detect_memory_leak();

    bool threw = false;
    try {
        rc::init(&argc, argv.data());
    } catch(rc::invalid_parameter const& ex) {
        threw = true;
        std::string const what = ex.what();
        expect(refused >= 0, "only an invalid value throws");
        expect(what.find("\" for " + origin[refused] + "; expected ") != std::string::npos,
               "the error names the parameter where it was found");
        expect(what.compare(0, 15, "invalid value \"") == 0, "the error shows the value");
    }
    expect(threw == (refused >= 0), "an invalid value throws");

    expect(argc == static_cast<int>(left.size()), "the count drops by the consumed arguments");
    for(std::size_t k = 0; k < left.size(); ++k)
        expect(argv[k] == original[left[k]], "the other arguments stay, in their order");
    expect(argv[left.size()] == nullptr, "the vector stays terminated");

    if(threw) {
        bool const switches[] = {rc::no_result_code(), rc::save_pattern(), rc::show_build_info(),
                                 rc::show_progress(), rc::catch_sys_errors()};
        for(int p = 0; p < 5; ++p)
            expect(switches[p] == old_switches[p], "a refused run changes no switch");
        expect(rc::random_seed() == old_seed && rc::log_level() == old_log_level
                   && rc::report_level() == old_report_level && rc::detect_memory_leak() == old_memory_leak,
               "a refused run changes no value");
        return 0;
    }

    expect(rc::no_result_code() == (value[0] == "no"), "result_code");
    expect(rc::save_pattern() == (value[1] == "yes"), "save_pattern");
    expect(rc::show_build_info() == (value[2] == "yes"), "build_info");
    expect(rc::show_progress() == (value[3] == "yes"), "show_progress");
    expect(rc::catch_sys_errors() == (value[4] != "no"), "catch_system_errors");
    const_string const to_run = rc::test_to_run();
    expect(std::string(to_run.begin(), to_run.size()) == value[5], "run_test");

    unsigned expected_seed = 0;
    seed_of(value[random_index], expected_seed);
    expect(rc::random_seed() == expected_seed, "random");
    expect(rc::log_level() == log_level_of(value[7]), "log_level");
    expect(rc::report_level() == report_level_of(value[8]), "report_level");
    int const output_format = value[11].empty() ? -1 : format_of(value[11]);
    expect(rc::report_format() == (output_format < 0 ? format_of(value[9]) : output_format), "report_format");
    expect(rc::log_format() == (output_format < 0 ? format_of(value[10]) : output_format), "log_format");
    expect(rc::detect_memory_leak() == memory_leak_of(value[12]), "detect_memory_leak");
    return 0;
}
