/*
 * Compares the UserData getters and setters with the raw entries they leave in the store: the key,
 * the type and the text of the value. Two tables list the simple settings with their defaults, and
 * loops walk them once on a fresh store and once after writing. The later tests cover the keys
 * built from kind, difficulty and level, numbers outside the allowed range, and the difficulty
 * setting chosen by index. Each test gets an empty store from the shared fixture, so defaults can
 * be told from stored values.
 */
#include "app/UserData.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StoredNumber.h"
#include "engine/storage/Settings.h"
#include "tests/app/StoreTestEnv.h"

namespace {

using store_test::StoreTest;

// The description tells whether a key is present at all, which a getter cannot show because it
// fills in the default.
tw::Settings::Description stored(const std::string& key) { return tw::Settings::getInstance()->describe(key); }

// Ties a key to its default and to the two functions that must use it, so one loop can check many
// settings in the same way.
struct BoolKey {
    const char* key;
    bool fallback;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

struct IntKey {
    const char* key;
    int fallback;
    std::function<int()> get;
    std::function<void(int)> set;
};

// The second column is what the getter must return while the key is absent. A row added here is
// covered by both the default test and the write test.
const BoolKey kBoolKeys[] = {
    {"user_data_game_firstflag", true, UserData::isFirstFlag, UserData::setFirstFlag},
    {"user_data_game_ingame", false, UserData::isInGame, UserData::setInGame},
    {"user_data_game_pingjia", true, UserData::isShowPingJia, UserData::setShowPingJia},
    {"user_data_game_CANPINGJIA", true, UserData::canShowPingJia, UserData::setCanShowPingJia},
    {"user_data_first_network", true, UserData::isFirstNetWork, UserData::setFirstNetWork},
    {"user_data_close_over_ad", false, UserData::getColseOverInterAd, UserData::setColseOverInterAd},
    {"user_data_close_game_ad", false, UserData::getColseGameInterAd, UserData::setColseGameInterAd},
    {"user_data_inters", false, UserData::getShowInters, UserData::setShowInters},
    {"user_data_continue", false, UserData::getContinue, UserData::setContinue},
    {"user_data_sound_switch", true, UserData::getSoundSwitch, UserData::setSoundSwitch},
    {"user_data_blank", false, UserData::isTouchBlank, UserData::setTouchBlank},
};

// Here the defaults differ from row to row, such as 6 hints and 30 gold, so a getter with the
// wrong default is caught by its own row.
const IntKey kIntKeys[] = {
    {"user_data_game_count", 0, UserData::getGameCount, UserData::setGameCount},
    {"user_data_videotype", 1, UserData::getVideoType, UserData::setVideoType},
    {"user_data_tips", 6, UserData::getToolTips, UserData::setToolTios},
    {"user_data_money", 30, UserData::getMoney, UserData::setMoney},
    {"user_data_curtype", 3, UserData::getCurType, UserData::setCurType},
    {"user_data_curdiff", 1, UserData::getCurDiff, UserData::setCurDiff},
    {"user_data_curlid", 1, UserData::getCurLevelId, UserData::setCurLevelId},
};

class UserDataTest : public StoreTest {};

TEST_F(UserDataTest, FreshStoreReadsEveryDefaultAndWritesNothing)
{
    for (const auto& entry : kBoolKeys) {
        EXPECT_EQ(entry.get(), entry.fallback) << entry.key;
        // Reading must leave the store untouched: the default is returned but not written, so the
        // key stays absent.
        EXPECT_FALSE(stored(entry.key).present) << entry.key;
    }
    for (const auto& entry : kIntKeys) {
        EXPECT_EQ(entry.get(), entry.fallback) << entry.key;
        EXPECT_FALSE(stored(entry.key).present) << entry.key;
    }
    // The last time is checked by hand because it is a long and does not fit the int table.
    EXPECT_EQ(UserData::getLastTime(), 0);
    EXPECT_FALSE(stored("user_data_last_time").present);
}

TEST_F(UserDataTest, EachSetterWritesItsOwnKey)
{
    for (const auto& entry : kBoolKeys) {
        // The opposite of the default is written, so a setter that does nothing or a getter that
        // reads some other key cannot pass by luck.
        entry.set(!entry.fallback);
        EXPECT_EQ(entry.get(), !entry.fallback) << entry.key;
        const auto description = stored(entry.key);
        EXPECT_EQ(description.type, "bool") << entry.key;
        EXPECT_EQ(description.value, entry.fallback ? "false" : "true") << entry.key;
    }
    for (const auto& entry : kIntKeys) {
        // Moving 40 away from the default does the same for numbers: hints become 46 and gold 70.
        entry.set(entry.fallback + 40);
        EXPECT_EQ(entry.get(), entry.fallback + 40) << entry.key;
        EXPECT_EQ(stored(entry.key).type, "int") << entry.key;
        EXPECT_EQ(stored(entry.key).value, std::to_string(entry.fallback + 40)) << entry.key;
    }
    // 5000000000 is more than 32 bits can hold, so a cut anywhere on the way through the store
    // would change the value.
    UserData::setLastTime(5'000'000'000L);
    EXPECT_EQ(UserData::getLastTime(), 5'000'000'000L);
    EXPECT_EQ(stored("user_data_last_time").value, "5000000000");
}

TEST_F(UserDataTest, PerLevelKeysAreKindDifficultyLevel)
{
    // The numbers are joined in the order of the arguments, so kind 3, difficulty 2, level 17 ends
    // as "_3_2_17". Each setter gets its own numbers, which keeps the six keys apart.
    UserData::setLevelSwitch(3, 2, 17, true);
    UserData::setLevelPlay(1, 1, 4, true);
    UserData::setLevelTime(5, 3, 30, 3725);
    UserData::setBestTime(2, 1, 60, 99);
    UserData::setLevelComplete(4, 2, 11, true);
    UserData::setTips(3, 1, 2, 1);
    EXPECT_EQ(stored("level_switch_3_2_17").value, "true");
    EXPECT_EQ(stored("level_play_1_1_4").value, "true");
    EXPECT_EQ(stored("level_time_5_3_30").value, "3725");
    EXPECT_EQ(stored("best_time_2_1_60").value, "99");
    EXPECT_EQ(stored("level_complete_4_2_11").value, "true");
    EXPECT_EQ(stored("tip_num_3_1_2").value, "1");
    // The same numbers in another order are another level.
    EXPECT_FALSE(UserData::getLevelComplete(2, 4, 11));
    EXPECT_EQ(UserData::getLevelTime(3, 5, 30), 0);
}

TEST_F(UserDataTest, PerLevelDefaults)
{
    struct Case {
        int kind, difficulty, level;
        bool open;
    };
    // Levels 1 and 9 are open by default while 10 and 30 are locked, and the rows mix kinds and
    // difficulties to show that the level number decides. The other defaults are the same in each
    // row, including 3 hints.
    const Case cases[] = {{1, 1, 1, true}, {2, 1, 9, true}, {3, 3, 9, true}, {5, 2, 10, false}, {4, 1, 30, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(UserData::getLevelSwitch(c.kind, c.difficulty, c.level), c.open) << c.kind << " " << c.level;
        EXPECT_FALSE(UserData::getLevelPlay(c.kind, c.difficulty, c.level));
        EXPECT_EQ(UserData::getLevelTime(c.kind, c.difficulty, c.level), 0);
        EXPECT_EQ(UserData::getBestTime(c.kind, c.difficulty, c.level), 0);
        EXPECT_FALSE(UserData::getLevelComplete(c.kind, c.difficulty, c.level));
        EXPECT_EQ(UserData::getTips(c.kind, c.difficulty, c.level), 3);
    }
    // The getters above have read this key, and it must still be absent.
    EXPECT_FALSE(stored("level_switch_1_1_1").present);
}

// Gold, hints and times outside the stored-number range read as their default, each with one line;
// the edges of the range are kept.
TEST_F(UserDataTest, CountsOutsideTheRangeReadAsTheirDefault)
{
    struct Count {
        const char* key;
        int fallback;
        std::function<int()> get;
    };
    const Count counts[] = {
        {"user_data_money", 30, UserData::getMoney},
        {"user_data_tips", 6, UserData::getToolTips},
        {"level_time_3_1_2", 0, [] { return UserData::getLevelTime(3, 1, 2); }},
        {"best_time_3_1_2", 0, [] { return UserData::getBestTime(3, 1, 2); }},
    };
    // Both ends of the range belong to it: 0 and kMax come back unchanged and without a log line.
    const int kept[] = {0, StoredNumber::kMax};
    // The values just outside the range stand beside the extremes of int. kMax is 1000000000, so
    // adding 1 still fits an int.
    const int damaged[] = {-1, StoredNumber::kMax + 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (const Count& count : counts) {
        for (const int value : kept) {
            // Written straight into the store, so the value under test arrives there whatever
            // UserData's own setters do with it.
            tw::Settings::getInstance()->setIntegerForKey(count.key, value);
            EXPECT_EQ(count.get(), value) << count.key;
        }
        // Taking the lines also empties the capture, so each damaged value below is compared with
        // its own line only.
        EXPECT_TRUE(logs.take().empty()) << count.key;
        for (const int value : damaged) {
            tw::Settings::getInstance()->setIntegerForKey(count.key, value);
            EXPECT_EQ(count.get(), count.fallback) << count.key << " " << value;
            // The message names the raw value and the default used in its place: gold stored as -1
            // is reported as -1 and read as 30.
            const std::string line = std::string("UserData: stored \"") + count.key + "\" " + std::to_string(value) +
                                     " is out of range (0 ... 1000000000); reading it as " +
                                     std::to_string(count.fallback);
            EXPECT_EQ(logs.take(), std::vector<std::string>{line});
        }
    }
}

TEST_F(UserDataTest, DifficultyKeysByIndex)
{
    // The position in this list is the index passed to setDifficult and getDifficult, so the order
    // must not change.
    const char* keys[] = {"user_data_4g", "user_data_6g", "user_data_9g", "user_data_pg", "user_data_xg"};
    for (int index = 0; index < 5; ++index) {
        // Read before anything is written for this index, so the 1 is the default.
        EXPECT_EQ(UserData::getDifficult(index), 1) << index;
        UserData::setDifficult(index, 3);
        EXPECT_EQ(stored(keys[index]).value, "3") << index;
    }
    // The small boards always start at difficulty 1; the 9 x 9 kinds read back what was chosen.
    EXPECT_EQ(UserData::getDifficult(0), 1);
    // Indexes 0 and 1 return 1 although the loop has stored 3 for both: the getter passes over
    // what is stored for them.
    EXPECT_EQ(UserData::getDifficult(1), 1);
    EXPECT_EQ(UserData::getDifficult(2), 3);
    EXPECT_EQ(UserData::getDifficult(3), 3);
    EXPECT_EQ(UserData::getDifficult(4), 3);
    // Indexes outside 0 to 4 have no key and read as 1.
    EXPECT_EQ(UserData::getDifficult(5), 1);
    EXPECT_EQ(UserData::getDifficult(-1), 1);
}

TEST_F(UserDataTest, DifficultyIndexOutsideTheKindsWritesNothing)
{
    // The indexes just past either end must not fall through to a neighbouring key, so the loop
    // checks that each of the five is still absent.
    UserData::setDifficult(5, 2);
    UserData::setDifficult(-1, 2);
    for (const char* key : {"user_data_4g", "user_data_6g", "user_data_9g", "user_data_pg", "user_data_xg"}) {
        EXPECT_FALSE(stored(key).present) << key;
    }
}

} // namespace
