#pragma once

#include <cstdint>
#include <limits>

namespace tw {

/// Seeds both random sources the games draw from: the C library's 48-bit generator (srand48)
/// and the stand-in for the OS random device, which then yields a deterministic stream.
void seedRandom(std::uint32_t seed);
/// Back to the real random device (tests only; the 48-bit generator keeps its state).
void unseedRandomDevice();
bool isRandomSeeded();
/// One 32-bit value from std::random_device("default"), or from the seeded stream.
std::uint32_t randomDevice();

/// `randomDevice()` as a uniform random bit generator, for seeding engines and std::shuffle.
struct RandomDevice {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() const { return randomDevice(); }
};

}  // namespace tw
