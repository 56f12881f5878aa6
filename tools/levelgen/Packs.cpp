/*
 * Holds the fixed table of level packs and turns a pack, difficulty and level into a grading band
 * and file names.
 */
#include "tools/levelgen/Packs.h"

#include <array>

namespace levelgen {

namespace {

constexpr std::array<PackInfo, 5> kPacks{{
    {"json_g4", 4, SetKind::Standard, 1, 60, 12, 4},
    {"json_g6", 6, SetKind::Standard, 1, 60, 28, 8},
    {"json_g9", 9, SetKind::Standard, 3, 30, 40, 22},
    {"json_g9_p", 9, SetKind::Percent, 3, 30, 38, 18},
    {"json_g9_x", 9, SetKind::X, 3, 30, 38, 18},
}};

} // namespace

std::span<const PackInfo> packs() { return kPacks; }

const PackInfo* findPack(std::string_view dir) {
    for (const PackInfo& pack : kPacks) {
        if (pack.dir == dir) {
            return &pack;
        }
    }
    return nullptr;
}

Band bandOf(const PackInfo& pack, int difficulty) {
    if (pack.difficulties == 1) {
        return Band::Easy;
    }
    // The number is cast as it stands, so Band's values must equal the 1-based difficulties.
    return static_cast<Band>(difficulty);
}

// Difficulties count from 0 in the name, levels as given: 4_0_60.json is difficulty 1, level 60.
// The 9 x 9 packs share names, so only dir tells them apart.
std::string puzzleFileName(const PackInfo& pack, int difficulty, int level) {
    return std::to_string(pack.size) + "_" + std::to_string(difficulty - 1) + "_" + std::to_string(level) + ".json";
}

std::string answerFileName(const PackInfo& pack, int difficulty, int level) {
    std::string name = "a";
    name += puzzleFileName(pack, difficulty, level);
    return name;
}

} // namespace levelgen
