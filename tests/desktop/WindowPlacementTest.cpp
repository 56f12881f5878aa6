/*
 * Checks that a window place stored as a property list can be read back, and that a missing or
 * damaged one yields nothing. Small helpers build the list text piece by piece, so one table can
 * pair each variant with whether it loads and whether a log line is written. A second test saves
 * places first and then loads them. Both work on real files in a temporary folder, under the name
 * kWindowFile.
 */
#include "desktop/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempFolder.h"

namespace desktop {
namespace {

// Puts the body inside the single dictionary of a property list, so a case spells out only its
// entries.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>" + body + "</dict>\n</plist>\n";
}

std::string entry(const char* key, const std::string& value)
{
    return std::string("<key>") + key + "</key>" + value;
}

std::string integer(int value)
{
    return "<integer>" + std::to_string(value) + "</integer>";
}

TEST(WindowPlacement, StoredPlacesComeBackAndBadOnesAreRefusedWithALine)
{
    // Position and size without fullScreen, so that cases can add or leave out the flags. The
    // negative y must be accepted as a valid position.
    const std::string good = entry("x", integer(40)) + entry("y", integer(-20)) + entry("width", integer(500)) +
                             entry("height", integer(900));
    struct Case {
        const char* name;
        std::string contents;  // empty: no file
        bool usable;
        bool logged;
        bool maximized;  // of a usable place
    } cases[] = {
        {"no file: the first start", "", false, false, false},
        {"a full place", plist(good + entry("fullScreen", "<true/>") + entry("maximized", "<true/>")), true, false,
         true},
        {"stored before the maximised state was", plist(good + entry("fullScreen", "<true/>")), true, false, false},
        {"full screen missing", plist(good), false, true, false},
        {"maximised as a number", plist(good + entry("fullScreen", "<true/>") + entry("maximized", integer(1))),
         false, true, false},
        {"a size of nothing", plist(entry("x", integer(0)) + entry("y", integer(0)) + entry("width", integer(0)) +
                                    entry("height", integer(900)) + entry("fullScreen", "<false/>")),
         false, true, false},
        {"a position as text", plist(entry("x", "<string>left</string>") + entry("y", integer(0)) +
                                     entry("width", integer(500)) + entry("height", integer(900)) +
                                     entry("fullScreen", "<false/>")),
         false, true, false},
        {"not a property list", "window at 40, -20", false, true, false},
    };
    for (const Case& c : cases) {
        // A new folder per case keeps a file written by one case from being found by the next.
        tw::testing::TempFolder folder;
        const std::string path = folder / kWindowFile;
        if (!c.contents.empty()) {
            folder.write(kWindowFile, c.contents);
        }
        // Lines caught in an earlier case would otherwise be counted for this one.
        tw::Log::clearCaptured();
        tw::ScopedLogCapture capture;
        const auto placement = loadPlacement(path);
        EXPECT_EQ(placement.has_value(), c.usable) << c.name;
        bool named = false;
        for (const std::string& line : tw::Log::capture()) {
            named = named || line.find("holds no usable window place") != std::string::npos;
        }
        EXPECT_EQ(named, c.logged) << c.name;
        // The usable cases share one place and a true fullScreen, so only maximized comes from the
        // table; it is false where the entry is absent.
        if (placement) {
            EXPECT_EQ(placement->x, 40);
            EXPECT_EQ(placement->y, -20);
            EXPECT_EQ(placement->width, 500);
            EXPECT_EQ(placement->height, 900);
            EXPECT_TRUE(placement->fullScreen);
            EXPECT_EQ(placement->maximized, c.maximized) << c.name;
        }
    }
}

TEST(WindowPlacement, WhatIsSavedIsLoaded)
{
    tw::testing::TempFolder folder;
    const std::string path = folder / kWindowFile;
    // The two flags are opposite in each place, so swapping them on the way would show. The second
    // save goes to the same path and has to replace the first.
    for (const tw::sdl::SdlWindow::Placement& placement :
         {tw::sdl::SdlWindow::Placement{10, 20, 480, 854, false, true},
          tw::sdl::SdlWindow::Placement{-1200, 0, 700, 1200, true, false}}) {
        ASSERT_TRUE(savePlacement(placement, path));
        const auto loaded = loadPlacement(path);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->x, placement.x);
        EXPECT_EQ(loaded->y, placement.y);
        EXPECT_EQ(loaded->width, placement.width);
        EXPECT_EQ(loaded->height, placement.height);
        EXPECT_EQ(loaded->fullScreen, placement.fullScreen);
        EXPECT_EQ(loaded->maximized, placement.maximized);
    }
}

}  // namespace
}  // namespace desktop
