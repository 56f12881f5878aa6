// The rules the Sudoku screens apply, as tables: the level number of the play screen, its titles,
// the levels a success opens, the result screen's reward and its next-level chain, which stored
// levels exist, and the clock format.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameData.h"
#include "app/UserData.h"
#include "sudoku/screens/GameLayerController.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/LevelAddress.h"
#include "sudoku/screens/LevelProgress.h"
#include "sudoku/screens/OverLayerController.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

// The three 9 x 9 kinds share one running number: 30 levels per difficulty and 90 per kind, in the
// order 9G, PG, XG. PG difficulty 2 level 17 gives 90 + 30 + 17 = 137, and XG difficulty 3 level 5
// gives 180 + 60 + 5 = 245. The 4G and 6G kinds show their level unchanged.
TEST(ScreenRules, LevelNumberRunsThroughTheThreeSetsAndDifficulties)
{
    struct Case {
        GameType kind;
        int difficulty;
        int level;
        int number;
    };
    const Case cases[] = {
        {GAME_9G, 1, 1, 1},    {GAME_9G, 1, 30, 30},  {GAME_9G, 2, 1, 31},  {GAME_9G, 3, 30, 90},
        {GAME_PG, 1, 1, 91},   {GAME_PG, 2, 17, 137}, {GAME_PG, 3, 30, 180}, {GAME_XG, 1, 1, 181},
        {GAME_XG, 3, 5, 245},  {GAME_XG, 3, 30, 270}, {GAME_4G, 1, 60, 60}, {GAME_6G, 1, 17, 17},
        // A difficulty outside 2 and 3 counts as the first.
        {GAME_9G, 7, 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameLayerController::levelNumber(c.kind, c.difficulty, c.level), c.number)
            << c.kind << " " << c.difficulty << " " << c.level;
    }
}

TEST(ScreenRules, TitleFramesByKindAndDifficulty)
{
    // The kind is a plain int so that the table can also hold 6, which is none of the named kinds;
    // the call casts it.
    struct Case {
        int kind;
        int difficulty;
        const char* frame;
    };
    const Case cases[] = {
        {GAME_4G, 1, "pic/title_4g.png"},   {GAME_6G, 3, "pic/title_6g.png"},   {GAME_9G, 2, "pic/title_9g_2.png"},
        {GAME_PG, 1, "pic/title_pg_1.png"}, {GAME_XG, 3, "pic/title_xg_3.png"}, {GAME_9G, 4, ""},
        {GAME_XG, 0, ""},                   {6, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameLayerController::titleFrame(static_cast<GameType>(c.kind), c.difficulty), c.frame)
            << c.kind << " " << c.difficulty;
    }
}

// The 4G and 6G kinds pay a flat 2 and 3 whatever the difficulty, even for 0 and 4. The others pay
// a base plus the difficulty, 3 for 9G, 6 for PG and 4 for XG, so PG at difficulty 2 pays 6 + 2 =
// 8. Outside difficulties 1 to 3 they pay nothing, as do unknown kinds.
TEST(ScreenRules, RewardTable)
{
    struct Case {
        int kind;
        int rewards[5]; // difficulty 0, 1, 2, 3, 4
    };
    const Case cases[] = {
        {GAME_4G, {2, 2, 2, 2, 2}}, {GAME_6G, {3, 3, 3, 3, 3}}, {GAME_9G, {0, 4, 5, 6, 0}},
        {GAME_PG, {0, 7, 8, 9, 0}}, {GAME_XG, {0, 5, 6, 7, 0}}, {0, {0, 0, 0, 0, 0}},
        {6, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int difficulty = 0; difficulty < 5; ++difficulty) {
            EXPECT_EQ(LevelProgress::rewardFor(static_cast<GameType>(c.kind), difficulty), c.rewards[difficulty])
                << c.kind << " " << difficulty;
        }
    }
}

// Level 30 leads to level 1 of the next difficulty, and after difficulty 3 to the next kind at
// difficulty 1. The end of XG wraps round to the first 9G level, so the 9 x 9 chain never yields
// nullopt here.
TEST(ScreenRules, NextLevelChain)
{
    struct Case {
        LevelAddress solved;
        std::optional<LevelAddress> next;
    };
    const Case cases[] = {
        {{GAME_9G, 1, 12}, LevelAddress{GAME_9G, 1, 13}}, {{GAME_9G, 1, 30}, LevelAddress{GAME_9G, 2, 1}},
        {{GAME_9G, 3, 30}, LevelAddress{GAME_PG, 1, 1}},  {{GAME_PG, 2, 30}, LevelAddress{GAME_PG, 3, 1}},
        {{GAME_PG, 3, 30}, LevelAddress{GAME_XG, 1, 1}},  {{GAME_XG, 3, 29}, LevelAddress{GAME_XG, 3, 30}},
        {{GAME_XG, 3, 30}, LevelAddress{GAME_9G, 1, 1}},
        // The small boards go on at difficulty 1 up to their last level, then to their selection.
        {{GAME_4G, 1, 12}, LevelAddress{GAME_4G, 1, 13}}, {{GAME_6G, 1, 30}, LevelAddress{GAME_6G, 1, 31}},
        {{GAME_6G, 1, 59}, LevelAddress{GAME_6G, 1, 60}}, {{GAME_4G, 1, 60}, std::nullopt},
        {{GAME_6G, 1, 60}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.solved.kind) + " " + std::to_string(c.solved.difficulty) + " " +
                     std::to_string(c.solved.level));
        const std::optional<LevelAddress> next =
            OverLayerController::nextLevel(c.solved.kind, c.solved.difficulty, c.solved.level);
        // An assertion rather than an expectation, because the lines below dereference c.next
        // whenever next holds a value. A mismatch ends the whole test, so the remaining rows do
        // not run.
        ASSERT_EQ(next.has_value(), c.next.has_value());
        if (next) {
            EXPECT_EQ(next->kind, c.next->kind);
            EXPECT_EQ(next->difficulty, c.next->difficulty);
            EXPECT_EQ(next->level, c.next->level);
        }
    }
}

// Kinds 3 to 5 have difficulties 1 to 3 with levels 1 to 30 each, while kinds 1 and 2 have only
// difficulty 1 with levels 1 to 60. The false rows step just past these bounds.
TEST(ScreenRules, PlayableLevels)
{
    struct Case {
        int kind;
        int difficulty;
        int level;
        bool playable;
    };
    const Case cases[] = {
        {3, 1, 1, true},  {3, 3, 30, true}, {4, 2, 17, true}, {5, 3, 30, true}, {1, 1, 60, true},
        {2, 1, 1, true},  {3, 1, 31, false}, {3, 4, 1, false}, {3, 0, 1, false}, {3, 1, 0, false},
        {1, 2, 5, false}, {2, 1, 61, false}, {0, 1, 1, false}, {6, 1, 1, false}, {-1, 1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelAddress::isPlayable(c.kind, c.difficulty, c.level), c.playable)
            << c.kind << " " << c.difficulty << " " << c.level;
    }
}

// Hours are not wrapped at a day: 90000 seconds read 25/00/00. As a plain split, 3725 = 3600 + 2 *
// 60 + 5 gives 01/02/05.
TEST(ScreenRules, ClockFormat)
{
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{0, "00/00/00"}, {75, "00/01/15"}, {3725, "01/02/05"}, {86399, "23/59/59"},
                          {90000, "25/00/00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutUtil::formatSeconds(c.seconds), c.text) << c.seconds;
    }
    // formatTime prints the three parts as given and carries nothing over, so 60 seconds do not
    // become a minute.
    EXPECT_EQ(LayoutUtil::formatTime(24, 60, 60), "24/60/60");
}

class UnlockTest : public sudoku_test::SudokuTest {};

// An empty store in a folder of its own for as long as it lives.
class FreshStore {
public:
    // The path is switched before the settings are reset, so that settings opened afterwards
    // belong to the new folder and not to the previous case's.
    FreshStore()
    {
        tw::FileUtils::getInstance()->setWritablePath(folder_.path());
        tw::Settings::reset();
    }

private:
    tw::testing::TempFolder folder_;
};

// openFurtherLevel runs after the solved level's record was stored as complete.
TEST_F(UnlockTest, SolvingALevelOpensTheNextLockedOne)
{
    struct Case {
        const char* name;
        GameType kind;
        int solved;
        int completeBefore; // levels 1 ... this are complete beforehand (besides the solved one)
        int skipped;        // ... except this one
        int opened;         // the level that must be open afterwards, 0 for none
        int stillLocked;    // a level that must still be locked
    };
    // Levels 1 to 9 work as a group: level 10 opens only once all nine are complete, in whatever
    // order they were solved. The second row leaves level 4 unsolved and so opens nothing; the
    // third solves level 3 last and still opens 10. Levels 12, 29 and 59 open their successor
    // directly, with no earlier level complete. Levels 31 and 61 lie past the end and must read as
    // locked too.
    const Case cases[] = {
        {"level 9 after 1 to 8", GAME_9G, 9, 8, 0, 10, 11},
        {"level 9 with level 4 unsolved", GAME_9G, 9, 8, 4, 0, 10},
        {"level 3 with 1 to 9 solved", GAME_6G, 3, 9, 0, 10, 11},
        {"level 12 of the 4 x 4 kind", GAME_4G, 12, 0, 0, 13, 14},
        {"level 29 of a 9 x 9 kind", GAME_XG, 29, 0, 0, 30, 31},
        {"level 59 of the 6 x 6 kind", GAME_6G, 59, 0, 0, 60, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each row starts empty. With a shared store, level 10
        // opened by the first row would still be open in the second, which expects it locked.
        const FreshStore store;
        for (int level = 1; level <= c.completeBefore; ++level) {
            // A skipped value of 0 matches no level, so each level in the range is stored as
            // complete; with 4, level 4 alone is stored as false.
            UserData::setLevelComplete(c.kind, 1, level, level != c.skipped);
        }
        UserData::setLevelComplete(c.kind, 1, c.solved, true);
        UserData::setLevelSwitch(c.kind, 1, c.solved, true);
        // The 42 is the solved level's time. The level that opens must still read 0 below, so this
        // time must not end up in its record.
        LevelProgress::openFurtherLevel(c.kind, 1, c.solved, 42);
        if (c.opened != 0) {
            EXPECT_TRUE(UserData::getLevelSwitch(c.kind, 1, c.opened));
            EXPECT_EQ(UserData::getLevelTime(c.kind, 1, c.opened), 0);
            EXPECT_FALSE(UserData::getLevelComplete(c.kind, 1, c.opened));
        }
        EXPECT_FALSE(GameData::getInstance()->getLevelInfo(c.kind, 1, c.stillLocked)->open) << c.stillLocked;
    }
}

// Unlike the test above, nothing is stored beforehand: the open flag, the completion and the time
// of 75 must all come from openFurtherLevel itself.
TEST_F(UnlockTest, TheLastLevelIsStoredSolvedAndOpensNothing)
{
    for (GameType kind : {GAME_4G, GAME_9G}) {
        SCOPED_TRACE(kind);
        const FreshStore store;
        const int last = kind == GAME_4G ? 60 : 30;
        LevelProgress::openFurtherLevel(kind, 1, last, 75);
        EXPECT_TRUE(UserData::getLevelSwitch(kind, 1, last));
        EXPECT_TRUE(UserData::getLevelComplete(kind, 1, last));
        EXPECT_EQ(UserData::getLevelTime(kind, 1, last), 75);
        EXPECT_FALSE(GameData::getInstance()->getLevelInfo(kind, 1, last + 1)->open);
        // The key must be absent, not merely false. As getLevelInfo has just been asked about the
        // same level, this also shows that the query leaves no record behind.
        EXPECT_FALSE(tw::Settings::getInstance()->describe("level_switch_" + std::to_string(kind) + "_1_" +
                                                           std::to_string(last + 1))
                         .present);
    }
}

// A level that is already open keeps its time and its completion.
TEST_F(UnlockTest, AnOpenFurtherLevelKeepsItsRecord)
{
    UserData::setLevelSwitch(GAME_4G, 1, 13, true);
    UserData::setLevelTime(GAME_4G, 1, 13, 75);
    UserData::setLevelComplete(GAME_4G, 1, 13, true);
    UserData::setLevelTime(GAME_9G, 1, 10, 30);
    // Level 10 is considered only when levels 1 to 9 are all complete, so without this loop the 9G
    // half would pass without testing anything.
    for (int level = 1; level <= 9; ++level) {
        UserData::setLevelComplete(GAME_9G, 1, level, true);
    }
    UserData::setLevelSwitch(GAME_9G, 1, 10, true);

    // Both calls pass a time of 5, which differs from the stored 75 and 30, so a record that was
    // reset or overwritten would show up below.
    LevelProgress::openFurtherLevel(GAME_4G, 1, 12, 5);
    LevelProgress::openFurtherLevel(GAME_9G, 1, 9, 5);

    EXPECT_EQ(UserData::getLevelTime(GAME_4G, 1, 13), 75);
    EXPECT_TRUE(UserData::getLevelComplete(GAME_4G, 1, 13));
    EXPECT_EQ(UserData::getLevelTime(GAME_9G, 1, 10), 30);
}

} // namespace
