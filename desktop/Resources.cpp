/*
 * Finds the shipped resource tree by building an ordered list of folders and taking the first that
 * exists as a directory.
 */
#include "desktop/Resources.h"

#include <filesystem>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

std::vector<std::string> resourceCandidates(const std::string& override, const std::string& executable)
{
    // An override is the only candidate, so a wrong one ends in an empty result instead of a
    // fallback.
    if (!override.empty()) {
        return {override};
    }
    std::vector<std::string> candidates;
    if (!executable.empty()) {
        // For /opt/tw/bin/game the prefix is /opt/tw, so /opt/tw/res is tried first.
        const fs::path prefix = fs::path(executable).parent_path().parent_path();
        candidates.push_back((prefix / "res").string());
        candidates.push_back((prefix / "share" / "tarnwick-puzzles" / "res").string());
    }
    candidates.emplace_back(TW_INSTALLED_RES_DIR);
    return candidates;
}

std::string findResourceRoot(const std::string& override, const std::string& executable)
{
    for (const std::string& candidate : resourceCandidates(override, executable)) {
        // With an error code, a candidate that can't be examined counts as no folder instead of
        // throwing.
        std::error_code error;
        if (fs::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

std::string executablePath()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

}  // namespace desktop
