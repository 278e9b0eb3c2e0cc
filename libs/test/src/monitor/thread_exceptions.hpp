// Exceptions that escape a thread other than the runner's while a test
// case runs: std::terminate on that thread ends the case on the runner's
// thread instead of the process.
#ifndef ORVEX_TEST_MONITOR_THREAD_EXCEPTIONS_HPP
#define ORVEX_TEST_MONITOR_THREAD_EXCEPTIONS_HPP

namespace orvex {
namespace detail {

// From the monitor session: the terminate handler is the library's while
// the outermost session is open, and the program's again after.
void take_terminate_handler();
void give_back_terminate_handler();

// Provided by the monitor: on a thread other than the runner's, ends the
// runner's innermost monitored call, which catches system errors, with a
// system error of this text (cut to fit), and returns true; false when
// there is no such call.
bool end_call_from_another_thread(char const* text);
// Whether this is the thread of the monitored calls.
bool on_monitor_thread();

} // namespace detail
} // namespace orvex

#endif
