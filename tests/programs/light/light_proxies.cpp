// Proxy references to bits print as the bool they stand for, the same
// through the light header and through the umbrella header.
#if defined(LIGHT_WITH_UMBRELLA)
#include <orvex/test/unit_test.hpp>
#else
#include <orvex/test.hpp>
#endif

#include <bitset>
#include <vector>

ORVEX_TEST(bit_references)
{
    std::vector<bool> bits{true, false};
    std::vector<bool> const fixed{false};
    std::bitset<4> set(5);
    ORVEX_CHECK_EQUAL(bits[0], bits[1]);
    ORVEX_CHECK(bits[1] == true);
    ORVEX_CHECK_EQUAL(fixed[0], true);
    ORVEX_CHECK_EQUAL(set[0], set[1]);
    ORVEX_CHECK_EQUAL(bits, fixed);
    ORVEX_CAPTURE(bits[0]);
    ORVEX_CHECK(bits.empty());
}
