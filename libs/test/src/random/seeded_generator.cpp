// SplitMix64 and an unbiased bounded draw.
#include "random/seeded_generator.hpp"

namespace orvex {
namespace unit_test {
namespace ut_detail {

std::uint64_t seeded_generator::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t seeded_generator::below(std::uint64_t bound)
{
    // The numbers below 2^64 mod bound would come up once too often: draw
    // again.
    std::uint64_t const threshold = (0 - bound) % bound;
    for(;;) {
        std::uint64_t const x = next();
        if(x >= threshold)
            return x % bound;
    }
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex
