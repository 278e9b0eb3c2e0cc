// What a call of an empty callback0 does.
#include <orvex/test/utils/callback.hpp>

#include <cstdio>
#include <cstdlib>

namespace orvex {
namespace unit_test {
namespace ut_detail {

void empty_callback_called()
{
    std::fputs("Orvex.Test error: a callback0 that holds nothing was called\n", stderr);
    std::abort();
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
