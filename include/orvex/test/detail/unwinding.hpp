// Whether a scope ends by an exception: std::uncaught_exceptions() out of
// line, so that the headers of scoped checks need no <exception>.
#ifndef ORVEX_TEST_DETAIL_UNWINDING_HPP
#define ORVEX_TEST_DETAIL_UNWINDING_HPP

#include <orvex/test/detail/export.hpp>

namespace orvex {
namespace test_tools {
namespace tt_detail {

ORVEX_TEST_API int uncaught_exception_count() noexcept;

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif
