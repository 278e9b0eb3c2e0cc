// The last chance to save what a run knows when it ends in a way the
// framework does not see: a signal that nothing else handles (SIGTERM,
// SIGINT, SIGHUP, SIGQUIT, or a fault signal outside a monitored call or
// with catching off), or exit() during the run. The saver runs once; after
// a signal, the signal then ends the process with its usual status. A child
// process made by fork() during the run saves nothing.
#ifndef ORVEX_TEST_SRC_CI_LAST_CHANCE_HPP
#define ORVEX_TEST_SRC_CI_LAST_CHANCE_HPP

namespace orvex {
namespace unit_test {
namespace last_chance {

// signal_number is 0 at exit. After a signal the saver runs in the signal
// handler: it must be async-signal-safe.
typedef void (*saver)(int signal_number);

// Takes over the signals whose action is the default one (a signal the
// program ignores or handles stays so) and hooks the exit of the process.
void arm(saver save);
// Gives the signals back; the exit hook does nothing until the next arm.
void disarm();

} // namespace last_chance
} // namespace unit_test
} // namespace orvex

#endif
