// What the log tells the library's other outputs: every error entry and
// every caught exception, whatever the threshold; and whether each entry is
// flushed when it ends.
#ifndef ORVEX_TEST_SRC_LOG_LISTENER_HPP
#define ORVEX_TEST_SRC_LOG_LISTENER_HPP

#include <orvex/test/unit_test_log_formatter.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <cstddef>
#include <iosfwd>
#include <string>

namespace orvex {

class execution_exception;

namespace unit_test {
namespace ut_detail {

class log_entry_listener {
public:
    // An entry at an error level (error or fatal error) starts, gets its
    // values, and ends.
    virtual void error_entry_start(log_entry_data const& entry_data, bool fatal) = 0;
    virtual void error_entry_value(const_string value) = 0;
    virtual void error_entry_finish() = 0;

    // A checkpoint was set.
    virtual void checkpoint_set(log_checkpoint_data const& checkpoint) = 0;

    // The monitor caught ex.
    // `notes`: what the log adds after the exception's text, the sections
    // and contexts it left (" (section: a) (context: b)"), or nothing.
    virtual void exception_logged(execution_exception const& ex, const_string notes) = 0;

protected:
    ~log_entry_listener() = default;
};

// While the log writes the entry of an uncaught C++ exception: where the
// running case is declared, when it is a declared case and no checkpoint was
// set since it started. False otherwise, file and line unchanged.
bool exception_place(char const*& file, std::size_t& line);

// At most one listener; null removes it.
void set_log_entry_listener(log_entry_listener* listener);

// --annotations: every error entry and uncaught failure also as a GitHub
// workflow command, after it on the log's stream, or on `elsewhere` when
// that is not null.
void set_log_annotations(bool on, std::ostream* elsewhere);

// Whether the log's stream is flushed at the end of every entry and test
// unit event: set for a stream that goes to a file or a pipe.
void set_log_flush_each_entry(bool flush);

// A message entry of the run itself (where a repetition starts), written at
// every threshold but nothing.
void log_run_message(char const* file, std::size_t line, std::string const& text);

// While set, an exception the log hears carries these notes instead of the
// sections and contexts of this process: it was caught in a worker
// process of --jobs, whose notes they are.
void set_replayed_exception_notes(std::string const* notes);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
