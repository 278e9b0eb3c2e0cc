// The TAP log format.
#include "log/tap_log_formatter.hpp"

#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "log/build_info.hpp"
#include "log/log_listener.hpp"
#include "log/running_case.hpp"
#include "repetition/repetition.hpp"

#include <ostream>

namespace orvex {
namespace unit_test {
namespace output {

namespace {

// A YAML string in double quotes: quotes, backslashes and control
// characters escaped, so that any text reads back as it was.
void write_quoted(std::ostream& output, std::string const& text)
{
    static char const hex[] = "0123456789ABCDEF";
    output << '"';
    for(char const c : text) {
        unsigned char const u = static_cast<unsigned char>(c);
        if(c == '"' || c == '\\')
            output << '\\' << c;
        else if(c == '\n')
            output << "\\n";
        else if(c == '\t')
            output << "\\t";
        else if(u < 0x20 || u == 0x7F)
            output << "\\x" << hex[u >> 4] << hex[u & 0xF];
        else
            output << c;
    }
    output << '"';
}

// A name in a test point's description: '#' would start a directive and a
// line break would end the line.
std::string description_of(std::string const& name)
{
    std::string text;
    for(char const c : name) {
        if(c == '#' || c == '\\')
            text += '\\';
        text += c == '\n' || c == '\r' ? ' ' : c;
    }
    return text;
}

} // namespace

void tap_log_formatter::indent(std::ostream& output) const
{
    // The master suite's members are at the top; each suite below it
    // indents its subtest by four spaces.
    for(std::size_t i = 1; i < m_levels.size(); ++i)
        output << "    ";
}

void tap_log_formatter::write_point(std::ostream& output, bool ok, std::string const& name,
                                    std::string const& directive)
{
    level& current = m_levels.back();
    ++current.points;
    current.failed = current.failed || !ok;
    indent(output);
    output << (ok ? "ok " : "not ok ") << current.points << " - " << description_of(name) << directive << '\n';
}

void tap_log_formatter::log_start(std::ostream& output, counter_t)
{
    m_levels.clear();
    m_planned = false;
    m_top_kept = false;
    // No version line: the subtests are written as TAP 14 writes them,
    // indented after a "# Subtest:" comment, which the consumers of earlier
    // versions skip, but prove refuses a document that says 14, and Meson
    // takes the indented lines of one that says 13 for an error.
    (void)output;
}

void tap_log_formatter::log_finish(std::ostream& output)
{
    // A run that walked no suite at all still has its plan.
    if(m_top_kept)
        output << "1.." << m_kept_top.points << '\n';
    else if(!m_planned)
        output << "1..0\n";
    output.flush();
}

void tap_log_formatter::log_build_info(std::ostream& output)
{
    output << "# Platform: " << build_info::platform << '\n'
           << "# Compiler: " << build_info::compiler << '\n'
           << "# STL     : " << build_info::standard_library << '\n'
           << "# Orvex   : " << build_info::library_version << '\n';
}

void tap_log_formatter::test_unit_start(std::ostream& output, test_unit const& tu)
{
    if(tu.p_type == tut_case) {
        m_failures.clear();
        return;
    }
    if(!m_levels.empty()) {
        indent(output);
        output << "# Subtest: " << description_of(tu.p_name) << '\n';
    }
    m_levels.push_back(m_levels.empty() && m_top_kept ? m_kept_top : level());
    m_top_kept = false;
}

void tap_log_formatter::test_unit_finish(std::ostream& output, test_unit const& tu, unsigned long)
{
    if(tu.p_type == tut_suite) {
        if(m_levels.size() == 1 && ut_detail::repeating()) {
            m_kept_top = m_levels.back();
            m_top_kept = true;
            m_levels.pop_back();
            return;
        }
        level const finished = m_levels.back();
        indent(output);
        output << "1.." << finished.points << '\n';
        m_levels.pop_back();
        m_planned = m_levels.empty();
        if(!m_levels.empty())
            write_point(output, results_collector.results(tu.p_id).passed() && !finished.failed, tu.p_name, "");
        return;
    }
    test_results const& tr = results_collector.results(tu.p_id);
    // A case that skipped itself is a skipped point with its reason.
    if(tr.p_skipped) {
        const_string const reason = results_collector.skip_reason(tu.p_id);
        write_point(output, true, tu.p_name,
                    " # SKIP"
                        + (reason.is_empty() ? std::string() : " " + std::string(reason.begin(), reason.size())));
        return;
    }
    write_point(output, tr.passed(), tu.p_name, "");
    if(tr.passed() || m_failures.empty())
        return;
    // The failures as the point's YAML diagnostic, two spaces further in.
    indent(output);
    output << "  ---\n";
    indent(output);
    output << "  failures:\n";
    for(failure const& f : m_failures) {
        indent(output);
        output << "    - message: ";
        write_quoted(output, f.message);
        output << '\n';
        if(!f.file.empty()) {
            indent(output);
            output << "      file: ";
            write_quoted(output, f.file);
            output << '\n';
            indent(output);
            output << "      line: " << f.line << '\n';
        }
    }
    indent(output);
    output << "  ...\n";
    m_failures.clear();
}

void tap_log_formatter::test_unit_skipped(std::ostream& output, test_unit const& tu)
{
    if(m_levels.empty())
        return;
    write_point(output, true, tu.p_name, " # SKIP");
}

void tap_log_formatter::log_exception(std::ostream&, log_checkpoint_data const& checkpoint_data,
                                      const_string explanation)
{
    char const* file = "";
    std::size_t line = 0;
    ut_detail::exception_place(file, line);
    std::string message = explanation.is_empty() ? std::string("uncaught exception, system error or abort requested")
                                                 : std::string(explanation.begin(), explanation.size());
    if(!checkpoint_data.m_message.empty())
        message += " (last checkpoint: " + checkpoint_data.m_message + ")";
    m_failures.push_back(failure{message, file, line});
}

void tap_log_formatter::log_entry_start(std::ostream& output, log_entry_data const& entry_data, log_entry_types let)
{
    m_in_failure = let == ORVEX_UTL_ET_ERROR || let == ORVEX_UTL_ET_FATAL_ERROR;
    m_in_comment = !m_in_failure;
    if(m_in_failure) {
        m_failures.push_back(failure{std::string(), entry_data.m_file, entry_data.m_line});
        return;
    }
    indent(output);
    output << "# ";
    if(let == ORVEX_UTL_ET_WARNING)
        output << "warning: ";
}

void tap_log_formatter::log_entry_value(std::ostream& output, const_string value)
{
    if(m_in_failure) {
        m_failures.back().message.append(value.begin(), value.size());
        return;
    }
    // A comment stays on its line.
    for(char const c : value)
        output << (c == '\n' || c == '\r' ? ' ' : c);
}

void tap_log_formatter::log_entry_finish(std::ostream& output)
{
    if(m_in_comment)
        output << '\n';
    m_in_failure = m_in_comment = false;
}

} // namespace output
} // namespace unit_test
} // namespace orvex
