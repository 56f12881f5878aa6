// Its own program: the sound manager reads the stored switch once, when it is first used.
#include "sudoku/screens/SoundManager.h"

#include <gtest/gtest.h>

#include "app/UserData.h"
#include "engine/audio/SoundPlayer.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

using sudoku_test::SudokuTest;

TEST_F(SudokuTest, FirstUseReadsTheStoredSwitch)
{
    UserData::setSoundSwitch(false);
    tw::SoundPlayer::getInstance()->takeRecordedCalls();
    SoundManager* sound = SoundManager::getInstance();
    EXPECT_FALSE(sound->getSoundSwitch());
    sound->playBtn();
    sound->playBGM();
    EXPECT_TRUE(tw::SoundPlayer::getInstance()->takeRecordedCalls().empty());
}

} // namespace
