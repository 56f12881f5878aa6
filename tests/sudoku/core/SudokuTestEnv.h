#pragma once
// What the Sudoku tests share: a fresh writable folder (and so a fresh store) per test, the
// committed resource tree with the Sudoku search paths, and stand-in frames for every image the
// board and its cells show, so board logic does not depend on the built art.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "sudoku/core/BoardOwner.h"
#include "tests/engine/storage/TempFolder.h"

namespace sudoku_test {

// The size of every stand-in frame: note places depend on the cell's height only.
inline constexpr float kFrameSide = 72.0f;

// Every frame name the boards and cells use (digits 1 ... N of each size).
inline std::vector<std::string> boardFrameNames()
{
    std::vector<std::string> names;
    for (int size : {4, 6, 9}) {
        const std::string n = std::to_string(size);
        for (int digit = 1; digit <= size; ++digit) {
            names.push_back("pic/" + n + "_" + std::to_string(digit) + ".png");
            names.push_back("pic/fill_" + n + "_" + std::to_string(digit) + ".png");
        }
        names.push_back("pic/bg_num" + n + ".png");
        names.push_back("pic/select_" + n + "g.png");
        names.push_back("pic/select_row" + n + ".png");
        names.push_back("pic/select_col" + n + ".png");
    }
    return names;
}

inline void addStandInFrames()
{
    auto* cache = tw::SpriteFrameCache::getInstance();
    tw::Texture* texture = tw::Texture::createWithSize("sudoku-test-frames", 72, 72);
    for (const std::string& name : boardFrameNames()) {
        cache->addSpriteFrame(tw::SpriteFrame::createWithTexture(texture, tw::Rect(0, 0, kFrameSide, kFrameSide)),
                              name);
    }
}

// The Sudoku search paths over a resource root.
inline void useResources(const std::string& root)
{
    auto* files = tw::FileUtils::getInstance();
    files->setResourceRoot(root);
    files->setSearchPaths({"sd/music", "sd/pic", "sd/ui", "sd"});
}

inline std::string committedResources() { return TW_SOURCE_DIR "/assets/res/"; }
inline std::string fixtureResources() { return TW_SOURCE_DIR "/tests/sudoku/core/fixtures/"; }

// Counts the changes and successes a board reports.
class CountingOwner : public BoardOwner {
public:
    void boardChanged() override { ++changes; }
    void gameSuccess() override
    {
        ++successes;
        changesAtSuccess = changes;
    }
    int changes = 0;
    int successes = 0;
    int changesAtSuccess = 0;
};

class SudokuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::FileUtils::getInstance()->setWritablePath(data.path());
        useResources(committedResources());
        addStandInFrames();
    }
    void TearDown() override
    {
        tw::Director::getInstance()->reset();
        tw::SpriteFrameCache::getInstance()->removeSpriteFrames();
        tw::Settings::reset();
    }

    tw::testing::TempFolder data;
    tw::ScopedLogCapture logs;
};

} // namespace sudoku_test
