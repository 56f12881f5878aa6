#pragma once
// The command line of tarnwick-puzzles.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Size.h"

namespace desktop {

struct Options {
    bool headless = false;
    bool offscreen = false;
    bool noAds = false;
    bool noVideo = false;
    bool demo = false;
    bool help = false;
    std::string dataDir;
    std::string resources;
    /// "-" reads the script from standard input.
    std::string script;
    std::string screenshot;
    std::optional<std::uint32_t> seed;
    std::optional<long> startTime;
    tw::Size frameSize{750.0f, 1334.0f};
    std::optional<unsigned long> frames;

    /// No window: headless, or drawing offscreen only.
    bool windowless() const { return headless || offscreen; }
};

/// Reads the arguments after the program name ("--seed 7" and "--seed=7" alike); false with a
/// one-line reason in `error` for an unknown option, a missing value or a bad number.
bool parseCommandLine(const std::vector<std::string>& arguments, Options& options, std::string& error);

/// What --help prints.
std::string usage();

}  // namespace desktop
