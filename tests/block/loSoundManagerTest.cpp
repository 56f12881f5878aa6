// The Block sounds: five effects preloaded whatever the switch says, each played once while the
// switch is on, nothing while it is off.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "block/loSoundManager.h"
#include "tests/block/BlockFixture.h"

namespace {

// Checks the sound calls that reach the player, by reading its record after using the sound
// manager. The manager is one object shared by the tests here, so its switch is turned on again
// after a test, and the record is emptied before the calls that matter. Taking the record clears
// it, which makes a plain calls() a way to drop what setting the switch has recorded.
class loSoundManagerTest : public blocktest::BlockTest {
protected:
    void TearDown() override
    {
        loSoundManager::getInstance()->setSoundSwitch(true, 1);
        BlockTest::TearDown();
    }

    static std::vector<std::string> calls()
    {
        std::vector<std::string> lines;
        for (const tw::SoundCall& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
            lines.push_back(call.describe());
        }
        return lines;
    }
};

TEST_F(loSoundManagerTest, EachEffectPlaysItsFileOnceWhileTheSwitchIsOn)
{
    struct Case {
        std::function<void()> play;
        const char* file;
    };
    loSoundManager* sound = loSoundManager::getInstance();
    const Case cases[] = {
        {[sound] { sound->playBtn(); }, "10/sound/btn.mp3"},
        {[sound] { sound->playElinminate(); }, "10/sound/ele.mp3"},
        {[sound] { sound->playNewScore(); }, "10/sound/new_score.mp3"},
        {[sound] { sound->playOver(); }, "10/sound/over1.mp3"},
        {[sound] { sound->playLuowei(); }, "10/sound/luowei.mp3"},
    };
    for (const bool on : {true, false}) {
        sound->setSoundSwitch(on, 1);
        EXPECT_EQ(loUserData::getSoundSwitch(), on);
        // Changing the switch can record calls of its own, such as stopping the music, so they are
        // dropped before the effects are counted.
        calls();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            c.play();
            // The record is taken inside the loop, so an effect that played twice or with a
            // neighbour's file shows at the case that caused it.
            const std::vector<tw::SoundCall> played = tw::SoundPlayer::getInstance()->takeRecordedCalls();
            if (!on) {
                EXPECT_TRUE(played.empty());
                continue;
            }
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].operation, "playEffect");
            EXPECT_EQ(played[0].file, c.file);
            EXPECT_FALSE(played[0].loop);
            EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
            EXPECT_FLOAT_EQ(played[0].pan, 0.0f);
            EXPECT_FLOAT_EQ(played[0].gain, 1.0f);
        }
    }
}

TEST_F(loSoundManagerTest, PreloadLoadsAllFiveEvenWithTheSwitchOff)
{
    loSoundManager::getInstance()->setSoundSwitch(false, 1);
    calls();
    loSoundManager::getInstance()->preload();
    std::vector<std::string> operations;
    std::vector<std::string> files;
    for (const tw::SoundCall& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
        operations.push_back(call.operation);
        files.push_back(call.file);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"10/sound/btn.mp3", "10/sound/ele.mp3", "10/sound/new_score.mp3",
                                               "10/sound/over1.mp3", "10/sound/luowei.mp3", "", ""}));
    // The order counts as well: the five files are loaded first and the two volumes are set after
    // them, both to full.
    EXPECT_EQ(operations, (std::vector<std::string>{"preloadEffect", "preloadEffect", "preloadEffect",
                                                    "preloadEffect", "preloadEffect", "setBackgroundMusicVolume",
                                                    "setEffectsVolume"}));
    EXPECT_FLOAT_EQ(tw::SoundPlayer::getInstance()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(tw::SoundPlayer::getInstance()->getEffectsVolume(), 1.0f);
}

TEST_F(loSoundManagerTest, SwitchingOffStopsTheMusicAndTheGameHasNoneToStart)
{
    calls();
    loSoundManager::getInstance()->setSoundSwitch(false, 1);
    // The music is stopped but not released. Turning the switch on again and asking for the music
    // must then record nothing at all.
    EXPECT_EQ(calls(), std::vector<std::string>{"stopBackgroundMusic release=0"});
    loSoundManager::getInstance()->setSoundSwitch(true, 1);
    loSoundManager::getInstance()->playBGM(1);
    EXPECT_TRUE(calls().empty());
}

} // namespace
