// The XML log format.
#include <orvex/test/output/xml_log_formatter.hpp>

#include <orvex/test/unit_test_suite.hpp>
#include <orvex/test/utils/xml_printer.hpp>

#include "log/build_info.hpp"
#include "log/running_case.hpp"
#include "xml/xml_names.hpp"

#include <ostream>

namespace orvex {
namespace unit_test {

namespace output {

namespace {

// Turns each log event into a piece of XML written straight to the caller's stream. Elements
// opened by one call are closed by a later one, so the output is well formed only when start and
// finish calls are paired and nested properly. The one piece of state used is m_curr_tag, which
// carries an entry's tag from its start to its finish; entries therefore cannot nest.
char const* const xml_tags[] = {"Info", "Message", "Warning", "Error", "FatalError"};

} // namespace

void xml_log_formatter::log_start(std::ostream& output, counter_t)
{
    output << "<TestLog>";
}

void xml_log_formatter::log_finish(std::ostream& output)
{
    output << "</TestLog>";
}

void xml_log_formatter::log_build_info(std::ostream& output)
{
    // The build texts come from the compiler and are plain C strings, so the
    // attribute printer writes them without escaping.
    output << "<BuildInfo"
           << " platform" << attr_value() << build_info::platform << " compiler" << attr_value()
           << build_info::compiler << " stl" << attr_value() << build_info::standard_library << " orvex=\""
           << build_info::library_version << '"' << "/>";
}

void xml_log_formatter::test_unit_start(std::ostream& output, test_unit const& tu)
{
    // The attribute printer supplies the equals sign and the quotes, so only the bare attribute
    // name is written here.
    output << '<' << tu_type_name(tu) << " name" << attr_value() << tu.p_name.get() << '>';
}

void xml_log_formatter::test_unit_finish(std::ostream& output, test_unit const& tu, unsigned long elapsed)
{
    // Suites get no time of their own; a case with elapsed 1500 gets a TestingTime of 1500 just
    // before its closing tag.
    if(tu.p_type == tut_case)
        output << "<TestingTime>" << elapsed << "</TestingTime>";
    output << "</" << tu_type_name(tu) << '>';
}

void xml_log_formatter::test_unit_skipped(std::ostream& output, test_unit const& tu)
{
    // The element closes itself, so a finish call for the same unit would leave an unmatched
    // closing tag.
    output << '<' << tu_type_name(tu) << " name" << attr_value() << tu.p_name.get() << " skipped" << attr_value()
           << "yes"
           << "/>";
}

void xml_log_formatter::section_start(std::ostream& output, const_string name)
{
    output << "<Section name" << attr_value() << name << '>';
}

void xml_log_formatter::section_finish(std::ostream& output, const_string)
{
    output << "</Section>";
}

void xml_log_formatter::log_exception(std::ostream& output, log_checkpoint_data const& checkpoint_data,
                                      const_string explanation)
{
    output << "<Exception name" << attr_value() << ut_detail::logged_test_case_name() << '>' << pcdata()
           << explanation;

    // The message decides: a checkpoint with a file and line but no message is left out. The
    // element nests inside Exception, after the explanation.
    if(!checkpoint_data.m_message.empty()) {
        output << "<LastCheckpoint file" << attr_value() << checkpoint_data.m_file << " line" << attr_value()
               << checkpoint_data.m_line << '>' << pcdata() << checkpoint_data.m_message << "</LastCheckpoint>";
    }

    output << "</Exception>";
}

void xml_log_formatter::log_entry_start(std::ostream& output, log_entry_data const& entry_data, log_entry_types let)
{
    // The entry type is the table index, unchecked, so it must be 0 to 4; 2 gives Warning. The
    // order of the table must follow the enumeration.
    m_curr_tag = xml_tags[let];
    output << '<' << m_curr_tag.begin() << " file" << attr_value() << entry_data.m_file << " line" << attr_value()
           << entry_data.m_line << '>';
}

void xml_log_formatter::log_entry_value(std::ostream& output, const_string value)
{
    output << pcdata() << value;
}

void xml_log_formatter::log_entry_finish(std::ostream& output)
{
    output << "</" << m_curr_tag.begin() << '>';
    m_curr_tag.clear();
}

} // namespace output
} // namespace unit_test
} // namespace orvex
