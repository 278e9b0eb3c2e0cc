// The log's data records and the interface of its output formats. When the
// log makes each call: see output/empty_log_formatter.hpp, the base that
// lets a format override only the calls it needs.
#ifndef ORVEX_TEST_UNIT_TEST_LOG_FORMATTER_HPP
#define ORVEX_TEST_UNIT_TEST_LOG_FORMATTER_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/detail/log_level.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <cstddef>
#include <iosfwd>
#include <string>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {

class test_unit;

struct log_entry_data {
    log_entry_data() : m_file(), m_line(0), m_level(log_nothing) {}

    std::string m_file; // forward slashes only
    std::size_t m_line;
    log_level m_level;

    void clear()
    {
        m_file.clear();
        m_line = 0;
        m_level = log_nothing;
    }
};

struct log_checkpoint_data {
    log_checkpoint_data() : m_file(), m_line(0), m_message() {}

    std::string m_file;
    std::size_t m_line;
    std::string m_message; // empty: no checkpoint in force

    void clear()
    {
        m_file.clear();
        m_line = 0;
        m_message.clear();
    }
};

class ORVEX_TEST_API unit_test_log_formatter {
public:
    enum log_entry_types {
        ORVEX_UTL_ET_INFO,
        ORVEX_UTL_ET_MESSAGE,
        ORVEX_UTL_ET_WARNING,
        ORVEX_UTL_ET_ERROR,
        ORVEX_UTL_ET_FATAL_ERROR
    };

    virtual ~unit_test_log_formatter() {}

    virtual void log_start(std::ostream& output, counter_t test_cases_amount) = 0;
    virtual void log_finish(std::ostream& output) = 0;
    virtual void log_build_info(std::ostream& output) = 0;

    virtual void test_unit_start(std::ostream& output, test_unit const& tu) = 0;
    virtual void test_unit_finish(std::ostream& output, test_unit const& tu, unsigned long elapsed) = 0;
    virtual void test_unit_skipped(std::ostream& output, test_unit const& tu) = 0;

    virtual void log_exception(std::ostream& output, log_checkpoint_data const& checkpoint_data,
                               const_string explanation)
        = 0;

    virtual void log_entry_start(std::ostream& output, log_entry_data const& entry_data, log_entry_types let) = 0;
    virtual void log_entry_value(std::ostream& output, const_string value) = 0;
    virtual void log_entry_finish(std::ostream& output) = 0;

    // The running test case enters or leaves a section (ORVEX_SECTION);
    // shown where the test units' own events are. A formatter that does
    // not override them shows no sections.
    virtual void section_start(std::ostream& /*output*/, const_string /*name*/) {}
    virtual void section_finish(std::ostream& /*output*/, const_string /*name*/) {}
};

} // namespace unit_test
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
