#include "engine/core/Random.h"

#include <cstdlib>
#include <optional>
#include <random>

namespace tw {

namespace {
std::optional<std::mt19937>& seededDevice()
{
    static std::optional<std::mt19937> device;
    return device;
}
}  // namespace

void seedRandom(std::uint32_t seed)
{
    srand48(static_cast<long>(seed));
    // A different stream from the 48-bit generator's, so the two sources do not mirror each other.
    seededDevice().emplace(seed ^ 0x9e3779b9u);
}

void unseedRandomDevice()
{
    seededDevice().reset();
}

bool isRandomSeeded()
{
    return seededDevice().has_value();
}

std::uint32_t randomDevice()
{
    if (auto& device = seededDevice()) {
        return static_cast<std::uint32_t>((*device)());
    }
    // The default token: libc++ (the web build's) reads any token as a device path, and has no "default".
    static std::random_device real;
    return real();
}

}  // namespace tw
