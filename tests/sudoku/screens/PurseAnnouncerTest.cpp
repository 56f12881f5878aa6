/*
 * Drives gold and hint changes through the purse singleton and checks what comes out: the recorded
 * sound effects, the game events and the stored amounts. The fixture installs the announcer, puts
 * the purse and the sound switch at known values and drains the sound player's record, so each
 * test sees only its own calls. Tests that register a listener remove it at their end, because the
 * lambdas capture locals by reference.
 */
#include "sudoku/screens/PurseAnnouncer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "app/UserData.h"
#include "engine/audio/SoundPlayer.h"
#include "sudoku/screens/GameEvent.h"
#include "sudoku/screens/SoundManager.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

using sudoku_test::SudokuTest;

class PurseAnnouncerTest : public SudokuTest {
protected:
    void SetUp() override
    {
        SudokuTest::SetUp();
        PurseAnnouncer::install();
        SoundManager::getInstance()->setSoundSwitch(true);
        purse->setMoney(30);
        purse->setToolTips(6);
        tw::SoundPlayer::getInstance()->takeRecordedCalls();
    }
    void TearDown() override
    {
        // The purse is a singleton that outlives the fixture, so its observer is detached before
        // the next test uses it.
        purse->setObserver(nullptr);
        SudokuTest::TearDown();
    }

    // The effects played since the last call.
    static std::vector<std::string> effects()
    {
        std::vector<std::string> files;
        for (const auto& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
            if (call.operation == "playEffect") {
                files.push_back(call.file);
            }
        }
        return files;
    }

    GameData* purse = GameData::getInstance();
};

TEST_F(PurseAnnouncerTest, GoldChangesPlayTheirSoundAndAnnounceTheStoredValue)
{
    struct Case {
        int delta, after;
        const char* sound;
    };
    // From 30, a change of -50 stops at 0 instead of reaching -20, and a change of 0 sounds like a
    // cut.
    const Case cases[] = {
        {-50, 0, "sd/music/cut_gold.mp3"}, {0, 30, "sd/music/cut_gold.mp3"}, {15, 45, "sd/music/add_gold.mp3"}};
    std::vector<int> seenInHandler;
    // Reading the store inside the handler checks the order: the new amount has to be saved before
    // the event goes out, or the handler would record the old one.
    auto* listener = GameEvent::regEvent(EVENT_GAME_MONEY_CHANGE,
                                         [&](tw::EventCustom*) { seenInHandler.push_back(UserData::getMoney()); });
    for (const auto& c : cases) {
        purse->setMoney(30);
        seenInHandler.clear();
        purse->onMoneyChange(c.delta);
        EXPECT_EQ(effects(), std::vector<std::string>{c.sound}) << c.delta;
        EXPECT_EQ(seenInHandler, std::vector<int>{c.after}) << c.delta;
    }
    GameEvent::unregEvent(listener);
}

TEST_F(PurseAnnouncerTest, GoldSoundsFollowTheSwitch)
{
    SoundManager::getInstance()->setSoundSwitch(false);
    purse->onMoneyChange(5);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(purse->getMoney(), 35);
}

TEST_F(PurseAnnouncerTest, HintChangesAnnounceSilently)
{
    int events = 0;
    auto* listener = GameEvent::regEvent(EVENT_GAME_TIP_CHANGE, [&](tw::EventCustom*) { ++events; });
    purse->onTipsChange(-1);
    purse->onTipsChange(3);
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(effects().empty());
    GameEvent::unregEvent(listener);
}

} // namespace
