// The library's own streams over standard output and standard error. The
// log and the report write through them in place of std::cout and
// std::cerr, so that nothing a test does to those objects (another buffer,
// a null buffer, an error state, a locale, a fill, flags) reaches the log or
// the report: they keep the buffers std::cout and std::cerr had when the
// library first wrote, the classic locale and default formatting.
#ifndef ORVEX_TEST_SRC_OWN_STREAMS_HPP
#define ORVEX_TEST_SRC_OWN_STREAMS_HPP

#include <iosfwd>

namespace orvex {
namespace unit_test {
namespace ut_detail {

std::ostream& own_stdout();
std::ostream& own_stderr();

// The stream to write in place of str: the library's own for std::cout and
// std::cerr, str itself otherwise.
std::ostream& own_stream_for(std::ostream& str);

// Flushes standard output and standard error: the C streams and the
// library's own. A child made by fork then starts with nothing of its
// parent's left to write.
void flush_standard_streams();

// Gives std::cout and std::cerr back the buffers they had when the library
// loaded, in case a test left them another one that may no longer exist:
// they are flushed at exit.
void restore_standard_buffers();

// The health of one output of the library: whether a write to it failed
// since it was chosen. A stream that was already failing when chosen (a
// stream made to discard output, say) does not count.
class output_health {
public:
    void chosen(std::ostream& str);
    // Flushes the stream and tells whether any write to it failed.
    bool failed() const;

private:
    std::ostream* m_stream = nullptr;
    bool m_failing_when_chosen = false;
};

// Whether the log's or the report's stream lost output (defined by the log
// and the reporter).
bool log_output_failed();
bool report_output_failed();

// Flushes the log's stream, whichever it is.
void flush_log();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
