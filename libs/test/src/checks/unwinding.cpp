// std::uncaught_exceptions() for the scoped checks of the headers.
#include <orvex/test/detail/unwinding.hpp>

#include <exception>

namespace orvex {
namespace test_tools {
namespace tt_detail {

int uncaught_exception_count() noexcept
{
    return std::uncaught_exceptions();
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
