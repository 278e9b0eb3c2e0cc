// The human-readable log format.
#include <orvex/test/output/compiler_log_formatter.hpp>

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/basic_cstring/io.hpp>

#include "log/build_info.hpp"
#include "log/log_listener.hpp"
#include "log/running_case.hpp"
#include "terminal/colour.hpp"
#include "text/byte_escape.hpp"

#include <ostream>

namespace orvex {
namespace unit_test {
namespace output {

namespace {

// A unit's name between double quotes, control characters escaped so that
// a name cannot forge a line of the log.
void print_quoted_name(std::ostream& output, std::string const& name)
{
    output << '"';
    print_without_controls(output, name);
    output << '"';
}

// The running test case's name, quoted and followed by ": ".
void print_running_case(std::ostream& output)
{
    print_quoted_name(output, ut_detail::logged_test_case_name());
    output << ": ";
}

void print_unit(std::ostream& output, test_unit const& tu)
{
    output << tu.p_type_name.get() << ' ';
    print_quoted_name(output, tu.p_name.get());
}

// Whether the entry being written started a colour.
bool s_entry_coloured = false;

bool gnu_locations()
{
    return runtime_config::location_format() == runtime_config::LOCATIONS_GNU;
}

// What follows the location: "error in " as usual, "error: in " in the GNU
// form, where the kind of entry ends with ':' for the tools that read it.
void print_kind(std::ostream& output, char const* kind)
{
    output << kind << (gnu_locations() ? ": in " : " in ");
}

} // namespace

void compiler_log_formatter::log_start(std::ostream& output, counter_t test_cases_amount)
{
    if(test_cases_amount > 0)
        output << "Running " << test_cases_amount << " test " << (test_cases_amount > 1 ? "cases" : "case") << "...\n";
}

void compiler_log_formatter::log_finish(std::ostream&)
{}

void compiler_log_formatter::log_build_info(std::ostream& output)
{
    output << "Platform: " << build_info::platform << '\n'
           << "Compiler: " << build_info::compiler << '\n'
           << "STL     : " << build_info::standard_library << '\n'
           << "Orvex   : " << build_info::library_version << std::endl;
}

void compiler_log_formatter::test_unit_start(std::ostream& output, test_unit const& tu)
{
    output << "Entering test ";
    print_unit(output, tu);
    output << std::endl;
}

void compiler_log_formatter::test_unit_finish(std::ostream& output, test_unit const& tu, unsigned long elapsed)
{
    output << "Leaving test ";
    print_unit(output, tu);
    // The time is in microseconds: 3000 prints as "3ms", 1500 as "1500mks" so that no part is
    // lost, and 0 leaves the time out.
    if(elapsed > 0) {
        output << "; testing time: ";
        if(elapsed % 1000 == 0)
            output << elapsed / 1000 << "ms";
        else
            output << elapsed << "mks";
    }
    output << std::endl;
}

void compiler_log_formatter::test_unit_skipped(std::ostream& output, test_unit const& tu)
{
    output << "Test ";
    print_unit(output, tu);
    output << "is skipped" << std::endl;
}

void compiler_log_formatter::section_start(std::ostream& output, const_string name)
{
    output << "Entering section \"";
    print_without_controls(output, name);
    output << '"' << std::endl;
}

void compiler_log_formatter::section_finish(std::ostream& output, const_string name)
{
    output << "Leaving section \"";
    print_without_controls(output, name);
    output << '"' << std::endl;
}

void compiler_log_formatter::log_exception(std::ostream& output, log_checkpoint_data const& checkpoint_data,
                                           const_string explanation)
{
    bool const coloured = terminal::log_colour();
    if(coloured)
        terminal::start(output, terminal::colour::red);
    // An uncaught exception of a declared case is reported where the case
    // is, unless a checkpoint says better.
    char const* file = "unknown location";
    std::size_t line = 0;
    ut_detail::exception_place(file, line);
    print_prefix(output, file, line);
    print_kind(output, "fatal error");
    print_running_case(output);

    if(explanation.is_empty())
        output << "uncaught exception, system error or abort requested";
    else
        output << explanation;

    if(!checkpoint_data.m_message.empty()) {
        output << '\n';
        print_prefix(output, checkpoint_data.m_file, checkpoint_data.m_line);
        output << (gnu_locations() ? "note: last checkpoint: " : "last checkpoint: ") << checkpoint_data.m_message;
    }

    if(coloured)
        terminal::reset(output);
    output << std::endl;
}

void compiler_log_formatter::log_entry_start(std::ostream& output, log_entry_data const& entry_data,
                                             log_entry_types let)
{
    // A message is its values alone; every other entry has a location, and
    // all but the info entry name the running test case.
    if(let == ORVEX_UTL_ET_MESSAGE)
        return;

    s_entry_coloured = terminal::log_colour();
    if(s_entry_coloured) {
        terminal::start(output, let == ORVEX_UTL_ET_INFO      ? terminal::colour::green
                                : let == ORVEX_UTL_ET_WARNING ? terminal::colour::yellow
                                                              : terminal::colour::red);
    }
    print_prefix(output, entry_data.m_file, entry_data.m_line);
    switch(let) {
    case ORVEX_UTL_ET_INFO:
        output << "info: ";
        return;
    case ORVEX_UTL_ET_WARNING:
        print_kind(output, "warning");
        break;
    case ORVEX_UTL_ET_ERROR:
        print_kind(output, "error");
        break;
    default:
        print_kind(output, "fatal error");
        break;
    }
    print_running_case(output);
}

void compiler_log_formatter::log_entry_value(std::ostream& output, const_string value)
{
    output << value;
}

void compiler_log_formatter::log_entry_finish(std::ostream& output)
{
    // Resets only what the start of this entry coloured. Clearing the flag keeps a following
    // message, which starts no colour, from writing a stray reset.
    if(s_entry_coloured) {
        terminal::reset(output);
        s_entry_coloured = false;
    }
    output << std::endl;
}

void compiler_log_formatter::print_prefix(std::ostream& output, const_string file, std::size_t line)
{
    if(gnu_locations())
        output << file << ':' << line << ": ";
    else
        output << file << '(' << line << "): ";
}

} // namespace output
} // namespace unit_test
} // namespace orvex
