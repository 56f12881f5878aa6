// Its own program: GameData reads the store once, when it is first used.
#include "app/GameData.h"

#include <gtest/gtest.h>

#include "engine/storage/Settings.h"
#include "tests/app/StoreTestEnv.h"

namespace {

using store_test::StoreTest;

// The two keys are set before the first getInstance call, since later changes to the store would
// not reach the purse. Money 12 and best score 640 come from the store; hints 6 and score 0 had no
// key, so they are defaults and must now be stored as well.
TEST_F(StoreTest, FirstUseReadsThePurseAndWritesTheDefaults)
{
    auto* store = tw::Settings::getInstance();
    store->setIntegerForKey("user_data_money", 12);
    store->setIntegerForKey("user_data_best_scoreZO", 640);
    GameData* purse = GameData::getInstance();
    EXPECT_EQ(purse->getMoney(), 12);
    EXPECT_EQ(purse->getToolTips(), 6);
    EXPECT_EQ(purse->getBestScore(), 640);
    EXPECT_EQ(purse->getScore(), 0);
    EXPECT_EQ(store->describe("user_data_money").value, "12");
    EXPECT_EQ(store->describe("user_data_tips").value, "6");
    EXPECT_EQ(store->describe("user_data_best_scoreZO").value, "640");
    EXPECT_EQ(store->describe("user_data_scoreZO").value, "0");
}

} // namespace
