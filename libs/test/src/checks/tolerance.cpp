// Floating-point closeness and smallness, computed without overflow,
// underflow or division by zero.
#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/predicate_result.hpp>

#include <cmath>
#include <limits>

namespace orvex {
namespace test_tools {
namespace tt_detail {

namespace {

// f1 / f2 for f1 >= 0 and f2 > 0, clamped instead of overflowing or
// underflowing.
long double safe_division(long double f1, long double f2)
{
    long double const max = std::numeric_limits<long double>::max();
    long double const min = std::numeric_limits<long double>::min();
    if(f2 < 1 && f1 > f2 * max)
        return max;
    if(f1 == 0 || (f2 > 1 && f1 < f2 * min))
        return 0;
    return f1 / f2;
}

// |a - b| / |a| for finite, non-zero, unequal a and b. Values of opposite
// sign are not subtracted: their difference may overflow.
long double relative_difference(long double a, long double b)
{
    if(std::signbit(a) != std::signbit(b))
        return 1 + safe_division(std::fabs(b), std::fabs(a));
    return safe_division(std::fabs(a - b), std::fabs(a));
}

} // namespace

bool close_enough(long double a, long double b, long double tolerance_percent)
{
    if(std::isnan(a) || std::isnan(b) || std::isnan(tolerance_percent))
        return false;

    long double const fraction = tolerance_percent / 100;
    if(a == b)
        return fraction >= 0 || a == 0;
    // Unequal values: an infinity, a zero or a negative tolerance cannot hold.
    if(std::isinf(a) || std::isinf(b) || a == 0 || b == 0 || fraction < 0)
        return false;

    return relative_difference(a, b) <= fraction && relative_difference(b, a) <= fraction;
}

bool small_enough(long double v, long double tolerance)
{
    if(std::isnan(v) || std::isnan(tolerance))
        return false;
    return std::fabs(v) <= tolerance;
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex
