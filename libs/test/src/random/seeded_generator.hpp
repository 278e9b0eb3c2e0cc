// The library's own generator of random numbers for the shuffled order of a
// run: the same seed gives the same numbers on every platform and whatever
// the program does with std::rand, which the library never touches.
#ifndef ORVEX_TEST_SRC_RANDOM_SEEDED_GENERATOR_HPP
#define ORVEX_TEST_SRC_RANDOM_SEEDED_GENERATOR_HPP

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// SplitMix64: small, fast, and every seed gives a full-period sequence.
class seeded_generator {
public:
    explicit seeded_generator(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next();
    // Uniform in [0, bound), bound > 0, without the bias of a plain modulo.
    std::uint64_t below(std::uint64_t bound);

    // Fisher-Yates over the whole range.
    template<typename T>
    void shuffle(std::vector<T>& items)
    {
        for(std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<std::size_t>(below(i))]);
    }

private:
    std::uint64_t m_state;
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif
