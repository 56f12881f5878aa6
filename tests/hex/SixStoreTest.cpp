// The Hex store's keys and defaults on a fresh installation, and the sound set and its switch.

#include "hex/SixSoundManager.h"
#include "hex/SixUserData.h"

#include <gtest/gtest.h>

#include "engine/storage/Settings.h"
#include "tests/hex/HexFixture.h"

namespace {

using hextest::HexFixture;

// Reads and writes SixUserData against the raw contents of tw::Settings, then drives
// SixSoundManager and looks at the calls tw::SoundPlayer recorded. The getters are read on an
// untouched store to pin their defaults, and each setter is matched with the exact key and text it
// leaves behind. The sound test depends on its order: switch off, preload, play, switch on, play
// again.
class SixStoreTest : public HexFixture {};

TEST_F(SixStoreTest, FreshInstallation)
{
    // An empty cell is -1 because 0 is a real piece type, the single cell; a default of 0 would
    // read as a full board.
    for (int cell = 0; cell < hextest::kCells; ++cell) {
        EXPECT_EQ(SixUserData::getDataByIndex(cell), -1) << cell;
    }
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(SixUserData::getBottomTetris(slot), -1) << slot;
    }
    EXPECT_EQ(SixUserData::getSocre(), 0);
    EXPECT_EQ(SixUserData::getLastSocre(), 0);
    EXPECT_EQ(SixUserData::getBestScore(), 0);
    EXPECT_EQ(SixUserData::getGameCount(), 0);
    // These flags default to true and isInGame() to false, so one shared default for absent keys
    // would not do.
    EXPECT_TRUE(SixUserData::getSoundSwitch());
    EXPECT_TRUE(SixUserData::isShowPingJia());
    EXPECT_TRUE(SixUserData::canShowPingJia());
    EXPECT_TRUE(SixUserData::isFirstNetWork());
    EXPECT_TRUE(SixUserData::isFirstFlag());
    EXPECT_FALSE(SixUserData::isInGame());
    // Reading wrote nothing.
    EXPECT_FALSE(tw::Settings::getInstance()->describe("user_SIXdata_game_0").present);
}

TEST_F(SixStoreTest, EachValueUnderItsKey)
{
    struct Case {
        std::function<void()> write;
        std::string key;
        std::string value;
    };
    // Keys are spelled out as stored, "usaer" included: saved values are found by these exact
    // strings, and under a changed key the getter would return its default. The values differ from
    // the fresh defaults, and the four scores and counts from one another, so a mixed-up key
    // shows.
    const Case cases[] = {
        {[] { SixUserData::setDataByIndex(60, 24); }, "user_SIXdata_game_60", "24"},
        {[] { SixUserData::setBottomTetris(2, 0); }, "user_SIXdata_bottom_2", "0"},
        {[] { SixUserData::setScore(7); }, "usaer_data_scoreSIX", "7"},
        {[] { SixUserData::setLastScore(6); }, "usaer_data_last_scoreSIX", "6"},
        {[] { SixUserData::setBestScore(9); }, "user_data_best_scoreSIX", "9"},
        {[] { SixUserData::setGameCount(5); }, "user_data_game_countSIX", "5"},
        {[] { SixUserData::setInGame(true); }, "user_data_game_ingameSIX", "true"},
        {[] { SixUserData::setCanShowPingJia(false); }, "user_data_game_CANPINGJIASIX", "false"},
        {[] { SixUserData::setShowPingJia(false); }, "user_data_game_pingjiaSIX", "false"},
        {[] { SixUserData::setFirstNetWork(false); }, "user_data_first_networkSIX", "false"},
        {[] { SixUserData::setFirstFlag(false); }, "user_data_game_firstflagSIX", "false"},
        {[] { SixUserData::setSoundSwitch(false); }, "user_data_sound_switchSIX", "false"},
    };
    for (const Case& c : cases) {
        c.write();
        // Looks the key up directly, because a setter and getter sharing a wrong key would still
        // agree with each other.
        const tw::Settings::Description stored = tw::Settings::getInstance()->describe(c.key);
        EXPECT_TRUE(stored.present) << c.key;
        EXPECT_EQ(stored.value, c.value) << c.key;
    }
}

TEST_F(SixStoreTest, SoundsFollowTheSwitch)
{
    SixSoundManager* sounds = SixSoundManager::getInstance();
    sounds->setSoundSwitch(false, 1);
    EXPECT_FALSE(SixUserData::getSoundSwitch());
    // Drops what was recorded so far, so that the loop below sees only the calls of preload().
    tw::SoundPlayer::getInstance()->takeRecordedCalls();
    sounds->preload();
    std::vector<std::string> preloaded;
    for (const tw::SoundCall& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
        if (call.operation == "preloadEffect") {
            preloaded.push_back(call.file);
        } else {
            // Whatever else preload() calls must carry full volume, even with the switch off.
            EXPECT_EQ(call.volume, 1.0f) << call.operation;
        }
    }
    // Serves as the expected order both for preloading and for playAll(), so the two must stay in
    // step.
    const std::vector<std::string> all = {"6/sound/btn.mp3", "6/sound/ele.mp3", "6/sound/new_score.mp3",
                                          "6/sound/over1.mp3", "6/sound/luowei.mp3"};
    EXPECT_EQ(preloaded, all);
    const auto playAll = [sounds] {
        sounds->playBtn();
        sounds->playElinminate();
        sounds->playNewScore();
        sounds->playOver();
        sounds->playLuowei();
    };
    playAll();
    // With the switch off the five plays leave no file, though all were preloaded.
    EXPECT_TRUE(soundFiles().empty());
    sounds->setSoundSwitch(true, 1);
    EXPECT_TRUE(SixUserData::getSoundSwitch());
    playAll();
    EXPECT_EQ(soundFiles(), all);
}

} // namespace
