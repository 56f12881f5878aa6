#pragma once

#include "tools/levelgen/Grader.h"
#include "tools/levelgen/HouseSet.h"

#include <span>
#include <string>
#include <string_view>

namespace levelgen {

// One set of level files under the resource tree's "sd/" folder.
struct PackInfo {
    std::string_view dir;
    int size;
    SetKind kind;
    int difficulties;
    int levels;
    // The easy band runs from many givens at level 1 towards this few at the last level.
    int mostGivens;
    int fewestGivens;
};

// The five packs the game reads, in the order of their board kinds.
std::span<const PackInfo> packs();
const PackInfo* findPack(std::string_view dir);

// The small boards have one difficulty, played as the easy band; the 9 x 9 sets have three.
Band bandOf(const PackInfo& pack, int difficulty);

// "9_1_7.json" for difficulty 2, level 7 of a 9 x 9 set; the answer file has "a" in front.
std::string puzzleFileName(const PackInfo& pack, int difficulty, int level);
std::string answerFileName(const PackInfo& pack, int difficulty, int level);

} // namespace levelgen
