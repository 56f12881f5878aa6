#pragma once

#include <cstdint>

namespace levelgen {

// The generator's own random source: the same seed gives the same stream on every compiler and
// standard library, which the standard distributions and shuffles do not promise.
class Rng {
public:
    explicit Rng(std::uint64_t seed);

    std::uint64_t next();
    // A value in 0 ... bound - 1 (bound > 0), without modulo bias.
    std::uint32_t below(std::uint32_t bound);

    // Fisher-Yates shuffle of first ... last.
    template <typename It>
    void shuffle(It first, It last) {
        for (auto n = last - first; n > 1; --n) {
            auto j = below(static_cast<std::uint32_t>(n));
            auto tmp = first[n - 1];
            first[n - 1] = first[j];
            first[j] = tmp;
        }
    }

    // One step of splitmix64: spreads a seed (and a stream number mixed into it) over 64 bits.
    static std::uint64_t mix(std::uint64_t& state);

private:
    std::uint64_t s_[4];
};

} // namespace levelgen
