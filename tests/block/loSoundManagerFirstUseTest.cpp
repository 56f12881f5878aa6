// Its own program: the sound manager reads the stored switch once, when it is first used.

#include <gtest/gtest.h>

#include "block/loSoundManager.h"
#include "tests/block/BlockFixture.h"

namespace {

class loSoundManagerFirstUseTest : public blocktest::BlockTest {};

TEST_F(loSoundManagerFirstUseTest, AStoredOffSwitchSilencesTheGameFromTheStart)
{
    loUserData::setSoundSwitch(false);
    loSoundManager* sound = loSoundManager::getInstance();
    EXPECT_FALSE(sound->getSoundSwitch());
    playedEffects();
    sound->playBtn();
    EXPECT_TRUE(playedEffects().empty());
    // Later changes of the store are not read again.
    loUserData::setSoundSwitch(true);
    sound->playLuowei();
    EXPECT_TRUE(playedEffects().empty());
}

} // namespace
