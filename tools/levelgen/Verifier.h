#pragma once

#include "tools/levelgen/Packs.h"

#include <filesystem>
#include <string>

namespace levelgen {

struct Verdict {
    bool ok = true;
    // On a fault: the file (relative to the folder checked) and what is wrong with it.
    std::string fault;
    int levels = 0;
};

// Checks every file of one pack folder: names complete and nothing else there, the file shape, one
// entry per cell, digits in range, givens equal to the answer, the answer valid under the set's
// houses, exactly one solution, the grade inside its band, no puzzle twice, and a rating that never
// falls from one level to the next. Stops at the first fault.
Verdict verifyPack(const std::filesystem::path& packDir, const PackInfo& pack);

// The same for all five packs under a resource tree's "sd" folder.
Verdict verifyAll(const std::filesystem::path& sdDir);

} // namespace levelgen
