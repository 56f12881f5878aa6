/*
 * Checks the purse by comparing what its getters return with the text that lies in the store under
 * the matching key. The fixture puts the shared purse into a known state and hangs a recording
 * observer on it, so a change can be followed from the call, through the store, to the observer.
 * Further tests cover level records, which pass through LevelInfo on their way to and from the
 * store, then the score event, hints per level and the packaged configuration. The purse outlives
 * a single test, so each test starts from the values the fixture sets.
 */
#include "app/GameData.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StoredNumber.h"
#include "app/UserData.h"
#include "engine/scene/Director.h"
#include "tests/app/StoreTestEnv.h"

namespace {

using store_test::StoreTest;

// Goes past the purse to the store itself, so a value that was changed only in memory shows up as
// a difference.
std::string stored(const std::string& key) { return tw::Settings::getInstance()->describe(key).value; }

// What the observer heard: "money DELTA" or "tips DELTA", with the value stored at that moment.
class RecordingObserver : public GameData::Observer {
public:
    // The store is read inside the callback, so the recorded text also proves the order: the new
    // value has to be stored before the observer is told.
    void moneyChanged(int delta) override { heard.push_back("money " + std::to_string(delta) + " " + stored("user_data_money")); }
    void tipsChanged(int delta) override { heard.push_back("tips " + std::to_string(delta) + " " + stored("user_data_tips")); }
    std::vector<std::string> heard;
};

class GameDataTest : public StoreTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it points the store at this test's own folder; the
        // setters below already write there.
        StoreTest::SetUp();
        purse->setMoney(30);
        purse->setToolTips(6);
        purse->setScore(0);
        purse->setBestScore(0);
        // The observer is a member of the fixture and dies with it, while the purse lives on, so
        // TearDown has to take it off again.
        purse->setObserver(&observer);
    }
    void TearDown() override
    {
        purse->setObserver(nullptr);
        StoreTest::TearDown();
    }

    GameData* purse = GameData::getInstance();
    RecordingObserver observer;
};

// Gold and hints are held to the stored range: no price takes them below 0, no reward past the top,
// and no sum overflows on the way, whatever the delta.
TEST_F(GameDataTest, PurseChangesStayInRangeAndTellTheObserverOnceStored)
{
    // The rows with kIntMax and kIntMin are the ones a plain int sum would fail: kTop - 1 plus
    // kIntMax does not fit an int, yet the purse must end at kTop.
    constexpr int kTop = StoredNumber::kMax;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    struct Case {
        bool gold; // else hints
        int start, delta, after;
    };
    const Case cases[] = {
        {true, 30, -50, 0},          {true, 30, 0, 30},          {true, 30, 15, 45},        {true, 10, -3, 7},
        {true, 0, -1, 0},            {true, kTop, 4, kTop},      {true, kTop - 1, kIntMax, kTop},
        {true, 0, kIntMin, 0},       {false, 6, -10, 0},         {false, 6, 3, 9},          {false, 0, -1, 0},
        {false, kTop, 1, kTop},      {false, kTop, kIntMax, kTop}, {false, 1, kIntMin, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gold ? "gold " : "hints ") + std::to_string(c.start) + " + " + std::to_string(c.delta));
        // Cleared before the start value is set, so the single entry expected below also shows
        // that setMoney and setToolTips tell the observer nothing.
        observer.heard.clear();
        if (c.gold) {
            purse->setMoney(c.start);
            purse->onMoneyChange(c.delta);
        } else {
            purse->setToolTips(c.start);
            purse->onTipsChange(c.delta);
        }
        EXPECT_EQ(c.gold ? purse->getMoney() : purse->getToolTips(), c.after);
        EXPECT_EQ(stored(c.gold ? "user_data_money" : "user_data_tips"), std::to_string(c.after));
        // The observer hears the delta that was asked for, not the part that was applied: 30 with
        // -50 gives "money -50 0". A delta of 0 is reported too, as "money 0 30".
        const std::string heard = std::string(c.gold ? "money " : "tips ") + std::to_string(c.delta) + " " +
                                  std::to_string(c.after);
        EXPECT_EQ(observer.heard, std::vector<std::string>{heard});
    }
}

TEST_F(GameDataTest, WithoutAnObserverChangesAreStillStored)
{
    // Starting from the fixture's 30 gold and 6 hints, the changes must give 35 and 7 without
    // anyone listening.
    purse->setObserver(nullptr);
    purse->onMoneyChange(5);
    purse->onTipsChange(1);
    EXPECT_EQ(stored("user_data_money"), "35");
    EXPECT_EQ(stored("user_data_tips"), "7");
    EXPECT_TRUE(observer.heard.empty());
}

TEST_F(GameDataTest, LevelInfoSplitsSecondsAndCapsPastADay)
{
    struct Case {
        int seconds, hours, minutes, secs, saved;
    };
    // 3725 splits into 1 * 3600 + 2 * 60 + 5. From 90000 seconds, which is 25 hours, the parts are
    // held at 24, 60 and 60. The saved number is summed from the parts again, so that row stores
    // 86400 + 3600 + 60 = 90060, more than was given.
    const Case cases[] = {
        {3725, 1, 2, 5, 3725}, {59, 0, 0, 59, 59},         {0, 0, 0, 0, 0},
        {86400, 24, 0, 0, 86400}, {89999, 24, 59, 59, 89999}, {90000, 24, 60, 60, 90060},
    };
    for (const auto& c : cases) {
        const LevelInfo* info = LevelInfo::create(true, c.seconds, false);
        EXPECT_EQ(info->hours, c.hours) << c.seconds;
        EXPECT_EQ(info->minutes, c.minutes) << c.seconds;
        EXPECT_EQ(info->seconds, c.secs) << c.seconds;
        purse->saveLevelInfo(3, 1, 5, info);
        EXPECT_EQ(stored("level_time_3_1_5"), std::to_string(c.saved)) << c.seconds;
    }
}

TEST_F(GameDataTest, SavedLevelInfoReadsBack)
{
    // A full round trip: the record is written under three separate keys, and the time must come
    // back as the same total after being split into hours, minutes and seconds.
    purse->saveLevelInfo(5, 3, 12, LevelInfo::create(true, 3725, true));
    EXPECT_EQ(stored("level_switch_5_3_12"), "true");
    EXPECT_EQ(stored("level_complete_5_3_12"), "true");
    const LevelInfo* info = purse->getLevelInfo(5, 3, 12);
    EXPECT_TRUE(info->open);
    EXPECT_TRUE(info->complete);
    EXPECT_EQ(info->totalSeconds(), 3725);
}

TEST_F(GameDataTest, LevelsPastTheLastOneReadLockedWhateverIsStored)
{
    struct Case {
        int kind, level;
        bool usable;
    };
    // Level 60 of kind 1 and level 30 of kind 3 are still usable; one further is not. The flags
    // are stored as true in each row, so a false result comes from the level number alone. The
    // time is not masked: 65 seconds still read as 1 minute 5.
    const Case cases[] = {{1, 60, true}, {1, 61, false}, {2, 61, false}, {3, 30, true}, {3, 31, false}};
    for (const auto& c : cases) {
        UserData::setLevelSwitch(c.kind, 1, c.level, true);
        UserData::setLevelComplete(c.kind, 1, c.level, true);
        UserData::setLevelTime(c.kind, 1, c.level, 65);
        const LevelInfo* info = purse->getLevelInfo(c.kind, 1, c.level);
        EXPECT_EQ(info->open, c.usable) << c.kind << " " << c.level;
        EXPECT_EQ(info->complete, c.usable) << c.kind << " " << c.level;
        EXPECT_EQ(info->minutes, 1);
        EXPECT_EQ(info->seconds, 5);
    }
}

TEST_F(GameDataTest, FreshLevelRecords)
{
    // With nothing stored, levels 1 and 9 are open and level 10 is locked, and a fresh level is
    // not complete.
    EXPECT_TRUE(purse->getLevelInfo(1, 1, 1)->open);
    EXPECT_TRUE(purse->getLevelInfo(4, 3, 9)->open);
    EXPECT_FALSE(purse->getLevelInfo(3, 1, 10)->open);
    EXPECT_FALSE(purse->getLevelInfo(3, 1, 1)->complete);
}

TEST_F(GameDataTest, TwentyScoreMirror)
{
    int events = 0;
    // The lambda counts into a local variable by reference, so the listener is removed before the
    // test returns. setScore and onScoreChange together must raise exactly one event.
    auto* listener = tw::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "ZOEVENT_GAME_SCORE_CHANGE", [&](tw::EventCustom*) { ++events; });
    purse->setScore(40);
    purse->onScoreChange(24);
    EXPECT_EQ(purse->getScore(), 64);
    EXPECT_EQ(stored("user_data_scoreZO"), "64");
    EXPECT_EQ(events, 1);
    purse->setBestScore(70);
    EXPECT_EQ(purse->getBestScore(), 70);
    EXPECT_EQ(stored("user_data_best_scoreZO"), "70");
    tw::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(GameDataTest, PerLevelHintsClampToZeroThroughThree)
{
    EXPECT_EQ(purse->getTipNum(3, 1, 4), 3);
    struct Case {
        int delta, after;
    };
    // The rows build on each other, so their order matters: 3 - 1 = 2, 2 + 5 is cut to 3, 3 - 7 is
    // raised to 0, 0 - 1 stays 0, and 0 + 2 = 2. The first row starts from the default of 3
    // checked above.
    const Case cases[] = {{-1, 2}, {5, 3}, {-7, 0}, {-1, 0}, {2, 2}};
    for (const auto& c : cases) {
        purse->tipChange(3, 1, 4, c.delta);
        EXPECT_EQ(purse->getLevelTips(), c.after) << c.delta;
        EXPECT_EQ(stored("tip_num_3_1_4"), std::to_string(c.after)) << c.delta;
    }
    purse->setTipNum(3, 1, 4, 1);
    EXPECT_EQ(purse->getTipNum(3, 1, 4), 1);
}

TEST_F(GameDataTest, PackageConfigReadsTheShippedList)
{
    EXPECT_EQ(purse->getPackageConfig("product_name"), "Tarnwick Puzzles");
    EXPECT_EQ(purse->getPackageConfig("application_id"), "com.tarnwick.puzzle");
    // An unknown key gives an empty string rather than a failure.
    EXPECT_EQ(purse->getPackageConfig("no_such_key"), "");
}

} // namespace
