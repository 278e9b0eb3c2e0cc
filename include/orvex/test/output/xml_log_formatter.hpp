// The XML log: the whole run as one TestLog element.
#ifndef ORVEX_TEST_OUTPUT_XML_LOG_FORMATTER_HPP
#define ORVEX_TEST_OUTPUT_XML_LOG_FORMATTER_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/unit_test_log_formatter.hpp>

namespace orvex {
namespace unit_test {
namespace output {

// Turns the log's sequence of calls into XML written to the stream passed with each call. Start
// and finish calls must arrive in matching pairs, or the elements would not nest. Only the current
// entry's tag is kept between calls; everything else comes in as arguments.
class ORVEX_TEST_API xml_log_formatter : public unit_test_log_formatter {
public:
    void log_start(std::ostream& output, counter_t test_cases_amount) override;
    void log_finish(std::ostream& output) override;
    void log_build_info(std::ostream& output) override;

    void test_unit_start(std::ostream& output, test_unit const& tu) override;
    void test_unit_finish(std::ostream& output, test_unit const& tu, unsigned long elapsed) override;
    void test_unit_skipped(std::ostream& output, test_unit const& tu) override;

    void log_exception(std::ostream& output, log_checkpoint_data const& checkpoint_data,
                       const_string explanation) override;

    // The level arrives only with this call, while log_entry_finish gets just the stream, so the
    // element's name has to be remembered in m_curr_tag until then.
    void log_entry_start(std::ostream& output, log_entry_data const& entry_data, log_entry_types let) override;
    void log_entry_value(std::ostream& output, const_string value) override;
    void log_entry_finish(std::ostream& output) override;

    void section_start(std::ostream& output, const_string name) override;
    void section_finish(std::ostream& output, const_string name) override;

private:
    // A single slot, not a stack: one entry must finish before the next starts.
    const_string m_curr_tag; // element of the entry in progress
};

} // namespace output
} // namespace unit_test
} // namespace orvex

#endif
