// execution_aborted: what ends a monitored call quietly; a failed REQUIRE
// throws it, and the checks that run a statement let it pass.
#ifndef ORVEX_TEST_DETAIL_EXECUTION_ABORTED_HPP
#define ORVEX_TEST_DETAIL_EXECUTION_ABORTED_HPP

namespace orvex {

// Thrown to end a monitored call quietly: whoever throws it has already
// reported what happened.
class execution_aborted {};

} // namespace orvex

#endif
