#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

namespace tw {

/// Seeds both random sources the games draw from: the C library's 48-bit generator (srand48)
/// and the stand-in for the OS random device, which then yields a deterministic stream.
void seedRandom(std::uint32_t seed);
/// Back to the real random device (tests only; the 48-bit generator keeps its state).
void unseedRandomDevice();
bool isRandomSeeded();
/// One 32-bit value from std::random_device("default"), or from the seeded stream.
std::uint32_t randomDevice();

/// A value in 0 ... bound - 1 from a generator of 32-bit values, each equally likely and the same on
/// every standard library (the standard distributions are not specified bit for bit). Values below
/// 2^32 mod bound are drawn again, so that the rest of the range splits evenly into bound residues.
/// A bound of 0 gives 0 without drawing.
template <typename Generator>
std::uint32_t drawBelow(Generator& generator, std::uint32_t bound)
{
    static_assert(Generator::min() == 0 && Generator::max() == std::numeric_limits<std::uint32_t>::max(),
                  "drawBelow needs a generator of full 32-bit values");
    if (bound == 0) {
        return 0;
    }
    const std::uint32_t rejected = (0u - bound) % bound;
    for (;;) {
        const auto value = static_cast<std::uint32_t>(generator());
        if (value >= rejected) {
            return value % bound;
        }
    }
}

/// Fisher-Yates from the last item down, by `drawBelow`: one order per generator state everywhere,
/// where std::shuffle's steps are each library's own.
template <typename T, typename Generator>
void shuffle(std::span<T> items, Generator& generator)
{
    for (std::size_t n = items.size(); n > 1; --n) {
        std::swap(items[n - 1], items[drawBelow(generator, static_cast<std::uint32_t>(n))]);
    }
}

}  // namespace tw
