// The JUnit writer: an observer of the run that also hears the log's error
// entries, whatever the log level, and writes the JUnit file at the end of
// the run, or at any other ending it is told of.
#ifndef ORVEX_TEST_SRC_JUNIT_WRITER_HPP
#define ORVEX_TEST_SRC_JUNIT_WRITER_HPP

#include <orvex/test/test_observer.hpp>

#include "junit/atomic_file.hpp"
#include "junit/junit_case.hpp"
#include "junit/junit_document.hpp"
#include "log/log_listener.hpp"
#include "repetition/repetition.hpp"

#include <cstdint>
#include <string>

namespace orvex {
namespace unit_test {
namespace junit {

class junit_writer : public test_observer,
                     public ut_detail::log_entry_listener,
                     public ut_detail::repetition_listener {
public:
    // Throws std::logic_error when the file's directory cannot take it.
    junit_writer(std::string const& path, std::string const& program);

    void test_start(counter_t test_cases_amount) override;
    void test_finish() override;
    void test_aborted() override;

    void test_unit_start(test_unit const& tu) override;
    void test_unit_finish(test_unit const& tu, unsigned long elapsed) override;
    void test_unit_skipped(test_unit const& tu) override;
    void test_case_skipped(test_unit const& tu, const_string const& reason) override;
    void test_unit_aborted(test_unit const&) override {}

    void assertion_result(bool) override {}
    void exception_caught(execution_exception const&) override {}

    void error_entry_start(log_entry_data const& entry_data, bool fatal) override;
    void error_entry_value(const_string value) override;
    void error_entry_finish() override;
    void checkpoint_set(log_checkpoint_data const& checkpoint) override;
    void exception_logged(execution_exception const& ex, const_string notes) override;

    // --repeat: each repetition gets testsuites of its own.
    void repetition_starts(unsigned number) override;

    // Writes what is known when the run ends otherwise: from a signal
    // handler (async-signal-safe) or at exit.
    void write_after_signal(int signal_number) const;
    void write_at_exit() const;

    // False once a write of the file failed; the failure was reported.
    bool ok() const { return m_ok; }

private:
    bool write(run_ending const& ending, bool emergency) const;
    void add_problem(case_problem const& problem);
    void skip(test_unit const& tc, std::string const& reason);

    atomic_file m_file;
    std::string m_program;
    junit_document m_document;
    bool m_aborted;
    mutable bool m_ok;

    std::size_t m_running_slot;
    std::uint64_t m_running_start;
    case_record m_record;
    bool m_entry_open;
    case_problem m_entry;
    // The last checkpoint set in the running case, as its body line.
    std::string m_checkpoint_line;
};

} // namespace junit
} // namespace unit_test
} // namespace orvex

#endif
