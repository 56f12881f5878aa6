#pragma once
// Where the shipped resource tree is: --resources, else res/ beside the program's bin/ folder (the
// build tree), else share/tarnwick-puzzles/res of the prefix the program sits in or was built for.

#include <string>
#include <vector>

namespace desktop {

/// The folders tried, in order, for a program at `executable` (empty `override` skips it).
std::vector<std::string> resourceCandidates(const std::string& override, const std::string& executable);
/// The first candidate that is a folder, or "".
std::string findResourceRoot(const std::string& override, const std::string& executable);
/// The running program's own path (from /proc/self/exe), or "".
std::string executablePath();

}  // namespace desktop
