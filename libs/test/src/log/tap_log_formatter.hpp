// The log in the Test Anything Protocol: one test point per test case, a
// subtest for each suite as TAP 14 writes it, the failures of a case as its
// YAML diagnostic, messages and warnings as comments; with no version line,
// so that the consumers of every version read it (prove, Meson).
#ifndef ORVEX_TEST_SRC_LOG_TAP_LOG_FORMATTER_HPP
#define ORVEX_TEST_SRC_LOG_TAP_LOG_FORMATTER_HPP

#include <orvex/test/unit_test_log_formatter.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace output {

class tap_log_formatter : public unit_test_log_formatter {
public:
    void log_start(std::ostream& output, counter_t test_cases_amount) override;
    void log_finish(std::ostream& output) override;
    void log_build_info(std::ostream& output) override;

    void test_unit_start(std::ostream& output, test_unit const& tu) override;
    void test_unit_finish(std::ostream& output, test_unit const& tu, unsigned long elapsed) override;
    void test_unit_skipped(std::ostream& output, test_unit const& tu) override;

    void log_exception(std::ostream& output, log_checkpoint_data const& checkpoint_data,
                       const_string explanation) override;

    void log_entry_start(std::ostream& output, log_entry_data const& entry_data, log_entry_types let) override;
    void log_entry_value(std::ostream& output, const_string value) override;
    void log_entry_finish(std::ostream& output) override;

private:
    struct failure {
        std::string message;
        std::string file;
        std::size_t line;
    };
    // One level of the document: the master suite's members, or a suite's.
    struct level {
        std::size_t points = 0;
        bool failed = false;
    };

    void indent(std::ostream& output) const;
    void write_point(std::ostream& output, bool ok, std::string const& name, std::string const& directive);

    std::vector<level> m_levels;
    std::vector<failure> m_failures; // of the running case
    bool m_in_failure = false;       // the entry being written is a failure
    bool m_in_comment = false;       // the entry being written is a comment
    bool m_planned = false;          // the top level's plan is written
    // --repeat: the top level's points go on from one repetition to the
    // next, and its plan ends the document.
    level m_kept_top;
    bool m_top_kept = false;
};

} // namespace output
} // namespace unit_test
} // namespace orvex

#endif
