#pragma once
// How many trials a reliability test runs and from which random seed: small in CI, larger by
// environment for a long run (docs/reliability.md).

#include <cstdlib>
#include <string>

namespace reliability {

/// The integer in the environment variable, or `fallback`.
inline int environmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

}  // namespace reliability
