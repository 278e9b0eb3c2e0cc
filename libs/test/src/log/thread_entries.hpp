// What the log does for a check made on another thread than the runner.
#ifndef ORVEX_TEST_SRC_THREAD_ENTRIES_HPP
#define ORVEX_TEST_SRC_THREAD_ENTRIES_HPP

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Between the two calls, under the library lock, the log writes its entries
// into a buffer of the calling thread, with entry data of their own, and
// leaves the state of the runner's entries and the inline path alone; the
// second call writes the buffer to the log stream in one piece.
void begin_thread_entries();
void end_thread_entries();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
