// The log: filters run events and check entries by a threshold and hands
// them to its formatter.
#ifndef ORVEX_TEST_UNIT_TEST_LOG_HPP
#define ORVEX_TEST_UNIT_TEST_LOG_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/log_level.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/trivial_singleton.hpp>

#include <cstddef>
#include <iosfwd>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {

class unit_test_log_formatter;

// A backslash becomes a forward slash; any other character stays.
ORVEX_TEST_API char set_unix_slash(char in);

// Entry manipulators, inserted into the log with <<.
namespace log {

struct begin {};
struct end {};

struct file {
    explicit file(const_string fn) : m_file_name(fn) {}
    const_string m_file_name;
};

struct line {
    explicit line(std::size_t ln) : m_line_num(ln) {}
    std::size_t m_line_num;
};

struct checkpoint {
    explicit checkpoint(const_string message) : m_message(message) {}
    const_string m_message;
};

} // namespace log

namespace ut_detail {

// Feeds several values into one entry and ends the entry when the statement
// ends: only the last collector of a chain is still "last" when it dies.
class ORVEX_TEST_API entry_value_collector {
public:
    entry_value_collector() : m_last(true) {}
    entry_value_collector(entry_value_collector const& rhs) : m_last(true) { rhs.m_last = false; }
    entry_value_collector& operator=(entry_value_collector const&) = delete;
    ~entry_value_collector();

    entry_value_collector operator<<(const_string) const;
    entry_value_collector operator<<(log::checkpoint const&) const;

private:
    mutable bool m_last;
};

} // namespace ut_detail

class ORVEX_TEST_API unit_test_log_t : public test_observer, public singleton<unit_test_log_t> {
public:
    void test_start(counter_t test_cases_amount) override;
    void test_finish() override;
    void test_aborted() override;

    void test_unit_start(test_unit const&) override;
    void test_unit_finish(test_unit const&, unsigned long elapsed) override;
    void test_unit_skipped(test_unit const&) override;
    void test_section_start(test_unit const&, const_string const& name) override;
    void test_section_finish(test_unit const&, const_string const& name, bool aborted) override;
    void test_unit_aborted(test_unit const&) override;

    void assertion_result(bool passed) override;
    void exception_caught(execution_exception const& ex) override;

    void set_stream(std::ostream& str);
    void set_threshold_level(log_level lev);
    void set_format(output_format log_format);
    void set_formatter(unit_test_log_formatter* the_formatter);

    unit_test_log_t& operator<<(log::begin const&);
    unit_test_log_t& operator<<(log::end const&);
    unit_test_log_t& operator<<(log::file const&);
    unit_test_log_t& operator<<(log::line const&);
    unit_test_log_t& operator<<(log::checkpoint const&);
    unit_test_log_t& operator<<(log_level);
    unit_test_log_t& operator<<(const_string value);

    ut_detail::entry_value_collector operator()(log_level);

    // Whether values of an entry at level l would be written now.
    bool is_shown(log_level l) const;
    // Whether a passed check's entry writes nothing and closes no open entry.
    bool passes_are_quiet() const;
    // Whether test units entered and left are written (with their time).
    bool shows_test_units() const;

private:
    friend class singleton<unit_test_log_t>;
    unit_test_log_t() {}
    ~unit_test_log_t() override {}
};

namespace {
unit_test_log_t& unit_test_log = unit_test_log_t::instance();
}

} // namespace unit_test
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif
