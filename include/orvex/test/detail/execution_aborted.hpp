// execution_aborted: what ends a monitored call quietly; a failed REQUIRE
// throws it, and the checks that run a statement let it pass.
#ifndef ORVEX_TEST_DETAIL_EXECUTION_ABORTED_HPP
#define ORVEX_TEST_DETAIL_EXECUTION_ABORTED_HPP

#include <orvex/test/detail/export.hpp>

namespace orvex {

// Thrown to end a monitored call quietly: whoever throws it has already
// reported what happened.
class ORVEX_TEST_API execution_aborted {};

} // namespace orvex

#endif
