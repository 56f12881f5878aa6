// The Block store: what a fresh installation reads, and that every accessor uses its exact key.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "block/loUserData.h"
#include "engine/storage/Settings.h"
#include "tests/block/BlockFixture.h"

namespace {

class loUserDataTest : public blocktest::BlockTest {
protected:
    // Folds a setting's type and value into one string, such as "int:7", so a case can check both
    // at once. A key that was not written gives "absent", which a getter cannot show, since it
    // returns its default then.
    static std::string described(const std::string& key)
    {
        const tw::Settings::Description d = tw::Settings::getInstance()->describe(key);
        return d.present ? d.type + ":" + d.value : "absent";
    }
};

TEST_F(loUserDataTest, AFreshInstallationReadsTheDefaultsAndWritesNothing)
{
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            EXPECT_EQ(loUserData::getDataByIndex(i, j), 0);
        }
    }
    EXPECT_EQ(blocktest::storedTray(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(loUserData::getSocre(), 0);
    EXPECT_EQ(loUserData::getLastSocre(), 0);
    EXPECT_EQ(loUserData::getBestScore(), 0);
    EXPECT_EQ(loUserData::getGameCount(), 0);
    EXPECT_EQ(loUserData::getVideoType(), 0);
    EXPECT_TRUE(loUserData::getSoundSwitch());
    EXPECT_TRUE(loUserData::isShowPingJia());
    EXPECT_TRUE(loUserData::canShowPingJia());
    EXPECT_TRUE(loUserData::isFirstNetWork());
    EXPECT_TRUE(loUserData::isFirstFlag());
    EXPECT_FALSE(loUserData::isInGame());
    // The getters above have already read these keys, so a getter that stored its default while
    // reading would make them present here.
    EXPECT_EQ(described("usaer_data_scorelo"), "absent");
    EXPECT_EQ(described("user_lodata_game_0_0"), "absent");
}

TEST_F(loUserDataTest, EachAccessorWritesItsKey)
{
    struct Case {
        const char* key;
        std::function<void()> write;
        const char* stored;
    };
    // Keys are compared letter by letter, including spellings such as usaer_data_scorelo; under a
    // changed key, values stored earlier would read as defaults. The pair (2, 5) = 7 and (5, 2) =
    // 11 shows that the indices go into the key in the order given: swapped, the first write would
    // land under user_lodata_game_5_2.
    const Case cases[] = {
        {"user_data_game_pingjialo", [] { loUserData::setShowPingJia(false); }, "bool:false"},
        {"user_data_game_CANPINGJIAlo", [] { loUserData::setCanShowPingJia(false); }, "bool:false"},
        {"user_data_game_countlo", [] { loUserData::setGameCount(4); }, "int:4"},
        {"user_data_first_networklo", [] { loUserData::setFirstNetWork(false); }, "bool:false"},
        {"user_data_game_firstflaglo", [] { loUserData::setFirstFlag(false); }, "bool:false"},
        {"user_data_game_ingamelo", [] { loUserData::setInGame(true); }, "bool:true"},
        {"user_lodata_game_2_5", [] { loUserData::setDataByIndex(2, 5, 7); }, "int:7"},
        {"user_lodata_game_5_2", [] { loUserData::setDataByIndex(5, 2, 11); }, "int:11"},
        {"user_lodata_bottom_2", [] { loUserData::setBottomTetris(2, 6); }, "int:6"},
        {"user_data_best_scorelo", [] { loUserData::setBestScore(321); }, "int:321"},
        {"usaer_data_scorelo", [] { loUserData::setScore(45); }, "int:45"},
        {"usaer_data_last_scorelo", [] { loUserData::setLastScore(44); }, "int:44"},
        {"user_data_video_typelo", [] { loUserData::setVideoType(2); }, "int:2"},
        {"user_data_sound_switchlo", [] { loUserData::setSoundSwitch(false); }, "bool:false"},
    };
    // The writes share one store and are not undone, so the reads after the loop still find them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.write();
        EXPECT_EQ(described(c.key), c.stored);
    }
    // Getters must read the keys the setters wrote. The two board values differ, so a getter that
    // swapped its indices would return 11 and 7.
    EXPECT_EQ(loUserData::getDataByIndex(2, 5), 7);
    EXPECT_EQ(loUserData::getDataByIndex(5, 2), 11);
    EXPECT_EQ(loUserData::getBottomTetris(2), 6);
    EXPECT_EQ(loUserData::getSocre(), 45);
    EXPECT_EQ(loUserData::getLastSocre(), 44);
}

} // namespace
