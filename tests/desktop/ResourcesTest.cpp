/*
 * Pins the order in which resource folders are tried for a program path, and that a folder given
 * by hand replaces the search instead of heading it.
 */
#include "desktop/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace desktop {
namespace {

TEST(Resources, TriedBesideBinThenInThePrefix)
{
    const auto candidates = resourceCandidates("", "/opt/tw/bin/tarnwick-puzzles");
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], "/opt/tw/res");
    EXPECT_EQ(candidates[1], "/opt/tw/share/tarnwick-puzzles/res");
    EXPECT_TRUE(candidates.back().ends_with("share/tarnwick-puzzles/res"));
    EXPECT_EQ(resourceCandidates("/given", "/opt/tw/bin/x"), std::vector<std::string>{"/given"});
}

TEST(Resources, TheBuildTreeFindsItsOwnResources)
{
    const std::string program = std::string(TW_BIN_DIR) + "/tarnwick-puzzles";
    EXPECT_EQ(std::filesystem::path(findResourceRoot("", program)), std::filesystem::path(TW_RES_DIR));
    // A given folder that does not exist gives an empty result, although the same program path
    // succeeds above.
    EXPECT_EQ(findResourceRoot("/no/such/folder", program), "");
}

}  // namespace
}  // namespace desktop
