/*
 * Checks the sound manager by the calls it leaves in the sound player's record. Each test acts on
 * the manager, then compares that record, turned into short text lines, with the exact list
 * expected, so an extra call fails as much as a missing one. The comparisons count on every
 * reading taking the recorded calls away, which is why the fixture and some tests read once just
 * to discard. Manager and player are shared by all the tests, so the fixture sets the switch and
 * volumes anew each time.
 */
#include "sudoku/screens/SoundManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/UserData.h"
#include "engine/audio/SoundPlayer.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

using sudoku_test::SudokuTest;

// "operation file" per call, with the play parameters of effects and music.
std::vector<std::string> calls()
{
    std::vector<std::string> lines;
    for (const auto& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
        std::string line = call.operation;
        if (!call.file.empty()) {
            line += " " + call.file;
        }
        if (call.operation == "playEffect") {
            // The conditional binds more loosely than the comparisons, so one parameter off its
            // plain value marks the line, and a normal effect adds an empty string.
            line += call.loop || call.pitch != 1.0f || call.pan != 0.0f || call.gain != 1.0f ? " (odd parameters)" : "";
        } else if (call.operation == "playBackgroundMusic") {
            line += call.loop ? " loop" : " once";
        } else if (call.operation == "stopBackgroundMusic") {
            line += call.releaseData ? " release" : " keep";
        } else if (call.operation.find("Volume") != std::string::npos) {
            // std::to_string prints six decimals, so a volume of 1 reads "1.000000" in the
            // expected lists.
            line += ' ' + std::to_string(call.volume);
        }
        lines.push_back(line);
    }
    return lines;
}

struct Play {
    const char* name;
    std::function<void(SoundManager&)> play;
    const char* file;
};

const Play kEffects[] = {
    {"playBtn", [](SoundManager& s) { s.playBtn(); }, "sd/music/click.mp3"},
    {"playStart", [](SoundManager& s) { s.playStart(); }, "sd/music/start.mp3"},
    {"playWin", [](SoundManager& s) { s.playWin(); }, "sd/music/win.mp3"},
    {"playClickNum", [](SoundManager& s) { s.playClickNum(); }, "sd/music/click_num.mp3"},
    {"playAddGold", [](SoundManager& s) { s.playAddGold(); }, "sd/music/add_gold.mp3"},
    {"playCutGold", [](SoundManager& s) { s.playCutGold(); }, "sd/music/cut_gold.mp3"},
};

class SoundManagerTest : public SudokuTest {
protected:
    void SetUp() override
    {
        SudokuTest::SetUp();
        sound->setSoundSwitch(true);
        // Both volumes start away from the 1.0 that preloading must set.
        tw::SoundPlayer::getInstance()->setBackgroundMusicVolume(0.5f);
        tw::SoundPlayer::getInstance()->setEffectsVolume(0.5f);
        // Drops the calls made by the set-up itself, so a test's first reading covers its own
        // actions.
        calls();
    }
    void TearDown() override
    {
        // The player outlives the fixture, so music left running would still count as playing in
        // the next test.
        sound->stopBGM();
        SudokuTest::TearDown();
    }
    SoundManager* sound = SoundManager::getInstance();
};

TEST_F(SoundManagerTest, PreloadsMusicThenEffectsThenSetsFullVolumes)
{
    // The same list is expected with the switch on and off: preloading does not depend on it, and
    // setting the switch adds no call.
    for (bool on : {true, false}) {
        sound->setSoundSwitch(on);
        EXPECT_TRUE(sound->preload());
        EXPECT_EQ(calls(), (std::vector<std::string>{
                               "preloadBackgroundMusic sd/music/home.mp3", "preloadEffect sd/music/click.mp3",
                               "preloadEffect sd/music/start.mp3", "preloadEffect sd/music/win.mp3",
                               "preloadEffect sd/music/click_num.mp3", "preloadEffect sd/music/add_gold.mp3",
                               "preloadEffect sd/music/cut_gold.mp3", "setBackgroundMusicVolume 1.000000",
                               "setEffectsVolume 1.000000"}))
            << on;
    }
}

TEST_F(SoundManagerTest, EachEffectPlaysItsFileOnceWhileOn)
{
    for (const auto& effect : kEffects) {
        effect.play(*sound);
        EXPECT_EQ(calls(), std::vector<std::string>{std::string("playEffect ") + effect.file}) << effect.name;
    }
    sound->playBGM();
    EXPECT_EQ(calls(), std::vector<std::string>{"playBackgroundMusic sd/music/home.mp3 loop"});
}

TEST_F(SoundManagerTest, SwitchedOffEverythingIsSilentButStopStillStops)
{
    sound->playBGM();
    sound->setSoundSwitch(false);
    calls();
    for (const auto& effect : kEffects) {
        effect.play(*sound);
    }
    sound->playBGM();
    EXPECT_TRUE(calls().empty());
    // Switching off blocks new sounds but leaves music that is already playing alone; it takes
    // stopBGM to end it.
    EXPECT_TRUE(tw::SoundPlayer::getInstance()->isBackgroundMusicPlaying());
    sound->stopBGM();
    EXPECT_EQ(calls(), std::vector<std::string>{"stopBackgroundMusic keep"});
    EXPECT_FALSE(tw::SoundPlayer::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, TheSwitchIsStoredAndStartsNothing)
{
    sound->setSoundSwitch(false);
    EXPECT_FALSE(UserData::getSoundSwitch());
    EXPECT_FALSE(sound->getSoundSwitch());
    sound->setSoundSwitch(true);
    EXPECT_TRUE(UserData::getSoundSwitch());
    EXPECT_TRUE(calls().empty());
    sound->playBtn();
    EXPECT_EQ(calls().size(), 1u);
}

} // namespace
