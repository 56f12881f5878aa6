#pragma once
// What the Twenty tests share: a fresh store per test, a seeded random device, a phone or tablet
// frame, boards written as rows of numbers, and either stand-in tile frames (board logic) or the
// built resource tree with the game's search paths (screens).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/EnumGameName.h"
#include "app/GameData.h"
#include "app/ResourceUtil.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "hub/AppMain.h"
#include "tests/engine/storage/TempFolder.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOSoundManager.h"
#include "twenty/ZOTileMatrix.h"

namespace twenty_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Five rows of five numbers, top row first, e.g. {"1 2 3 1 2", ...}; "?" (a tile the refill drew)
// reads as 0.
inline ZOTileMatrix::Numbers board(const std::vector<std::string>& rows)
{
    ZOTileMatrix::Numbers numbers{};
    std::size_t k = 0;
    for (const std::string& row : rows) {
        std::istringstream cells(row);
        for (std::string cell; cells >> cell && k < numbers.size(); ++k) {
            numbers[k] = cell == "?" ? 0 : std::stoi(cell);
        }
    }
    EXPECT_EQ(k, numbers.size()) << "a board has 25 cells";
    return numbers;
}

inline std::string describe(const ZOTileMatrix::Numbers& numbers)
{
    std::string text;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        text += k % ZOTileMatrix::kSize == 0 ? '\n' : ' ';
        text += std::to_string(numbers[k]);
    }
    return text;
}

// The 25 bytes a board is stored as.
inline std::string boardBytes(const ZOTileMatrix::Numbers& numbers)
{
    std::string bytes;
    for (int number : numbers) {
        bytes += static_cast<char>(number);
    }
    return bytes;
}

inline std::string storedBoard()
{
    return std::string(tw::Settings::getInstance()->getDataForKey("user_data_save_dataZO").view());
}

inline void runFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        tw::Director::getInstance()->mainLoop(kFrame);
    }
}

// The frame, with the design size the application derives from it.
inline void setFrame(float width, float height)
{
    tw::View* view = tw::Director::getInstance()->getView();
    view->setFrameSize(width, height);
    const tw::Size design = AppMain::designSizeFor(tw::Size(width, height));
    view->setDesignResolutionSize(design.width, design.height, tw::ResolutionPolicy::SHOW_ALL);
}

// "operation file" of each sound call since the last look.
inline std::vector<std::string> soundCalls()
{
    std::vector<std::string> calls;
    for (const tw::SoundCall& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
        calls.push_back(call.operation + " " + call.file);
    }
    return calls;
}

class TwentyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::PlatformClock::setHeadlessStart(tw::PlatformClock::kDefaultStartSeconds);
        tw::FileUtils::getInstance()->setWritablePath(data.path());
        tw::Settings::reset();
        tw::Director::getInstance()->reset();
        setFrame(750, 1334);
        tw::seedRandom(20);
        GameData::getInstance()->setScore(0);
        GameData::getInstance()->setBestScore(0);
        ZOSoundManager::getInstance()->setSoundSwitch(true);
        tw::SoundPlayer::getInstance()->takeRecordedCalls();
    }

    void TearDown() override
    {
        tw::Director::getInstance()->reset();
        tw::SpriteFrameCache::getInstance()->removeSpriteFrames();
        tw::FileUtils::getInstance()->setSearchPaths({});
        tw::unseedRandomDevice();
        tw::Settings::reset();
    }

    // A frame for every tile number, so boards work without the built art.
    static void addStandInTileFrames()
    {
        tw::Texture* texture = tw::Texture::createWithSize("twenty-test-tiles", 134, 136);
        for (int n = 1; n <= ZOTileMatrix::kLastNumber; ++n) {
            tw::SpriteFrameCache::getInstance()->addSpriteFrame(
                tw::SpriteFrame::createWithTexture(texture, tw::Rect(0, 0, 134, 136)), ZOTileSprite::getImage(n));
        }
    }

    // The built resource tree, searched as the hub sets it up for the Twenty game.
    static void useBuiltResources()
    {
        ASSERT_TRUE(std::filesystem::exists(std::string(TW_RES_DIR) + "/20/all_image.plist"))
            << "build the resource tree (target assets) first";
        auto* files = tw::FileUtils::getInstance();
        files->setResourceRoot(std::string(TW_RES_DIR) + "/");
        files->setSearchPaths({});
        ResourceUtil::initLocal(GAME_NAME_TWENTY);
    }

    tw::testing::TempFolder data;
};

} // namespace twenty_test
