// empty_log_formatter: a log format that writes nothing, the base of a
// format that overrides only the calls it needs.
#ifndef ORVEX_TEST_OUTPUT_EMPTY_LOG_FORMATTER_HPP
#define ORVEX_TEST_OUTPUT_EMPTY_LOG_FORMATTER_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/unit_test_log_formatter.hpp>

namespace orvex {
namespace unit_test {
namespace output {

// Install a format with unit_test_log.set_formatter(new my_format), which
// takes ownership. framework::init sets the format of --log_format before it
// builds the tree, so a tree builder (register_tree_builder) is the place
// to install one's own.
//
// The log decides what is written and when; the format writes every
// character, to the stream each call is given (the log stream: std::cout,
// or the file of --log_sink, unless unit_test_log.set_stream chose another).
//
//   log_start(out, n)          at the start of a run; n is the number of
//                              test cases in it. log_build_info(out) follows
//                              with --build_info=yes.
//   test_unit_start(out, tu)   a suite or case starts; only at
//                              --log_level=test_suite or below, like the
//                              finish and skip calls.
//   test_unit_skipped(out, tu) a unit whose dependencies do not hold.
//   test_unit_finish(out, tu, t)  a unit ends; t is a case's processor time
//                              in microseconds, 0 for a suite. The case's
//                              record in results_collector is complete.
//   log_entry_start(out, data, type)  a check's or a message's entry at or
//                              above the threshold begins, at its first
//                              non-empty value: data holds the file (with
//                              forward slashes), the line and the level.
//   log_entry_value(out, text) a piece of the entry's text; one entry may
//                              have several.
//   log_entry_finish(out)      the entry ends; an entry in progress ends
//                              before a unit's start, finish or skip and
//                              before an exception is written.
//   section_start(out, name), section_finish(out, name)  the running case
//                              enters or leaves a section.
//   log_exception(out, checkpoint, text)  the monitor caught an exception,
//                              a fault signal or a time-out in the running
//                              case; checkpoint holds the last checkpoint, an
//                              empty message when none is in force.
//   log_finish(out)            at the end of the run.
//
// framework::current_test_case() is the running case in the entry and
// exception calls made from a test body. Each entry starts with the stream's
// format flags, precision and width as they were when the stream was set.
class ORVEX_TEST_API empty_log_formatter : public unit_test_log_formatter {
public:
    void log_start(std::ostream&, counter_t) override {}
    void log_finish(std::ostream&) override {}
    void log_build_info(std::ostream&) override {}

    void test_unit_start(std::ostream&, test_unit const&) override {}
    void test_unit_finish(std::ostream&, test_unit const&, unsigned long) override {}
    void test_unit_skipped(std::ostream&, test_unit const&) override {}

    void log_exception(std::ostream&, log_checkpoint_data const&, const_string) override {}

    void log_entry_start(std::ostream&, log_entry_data const&, log_entry_types) override {}
    void log_entry_value(std::ostream&, const_string) override {}
    void log_entry_finish(std::ostream&) override {}
};

} // namespace output
} // namespace unit_test
} // namespace orvex

#endif
