#pragma once

#include "tools/levelgen/Grader.h"
#include "tools/levelgen/Grid.h"
#include "tools/levelgen/Packs.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

// The seed the committed packs were made with (docs/levels.md).
inline constexpr std::uint64_t kPackSeed = 20240611;

struct Level {
    Grid puzzle;
    Grid answer;
    Grade grade;
};

// The levels of one difficulty of a pack, rating rising with the level number; fewer when the
// band cannot be reached in a bounded number of tries. Each difficulty of each pack draws from its
// own stream of the seed, so one pack can be remade alone.
std::vector<Level> generateLevels(const PackInfo& pack, int difficulty, std::uint64_t seed);

// Writes every puzzle and answer file of the pack into outDir/<pack dir>; false with a reason when
// a file cannot be written.
bool writePack(const PackInfo& pack, std::uint64_t seed, const std::filesystem::path& outDir, std::string& error);

} // namespace levelgen
