/*
 * Checks which reward a closed video pays by listening on both channels a reward can take: a
 * custom event on the director's dispatcher and a notification in the notification center. SetUp
 * hooks a counter to each, a test stores a video type and runs the closing routine, and the
 * counters then show where the reward went. An unknown type must move neither counter and leave
 * one log line.
 */
#include "hub/VideoReward.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/UserData.h"
#include "engine/core/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/hub/HubFixture.h"

extern "C" void Java_com_tarnwick_puzzle_AppActivity_closeVideo(void* env, void* clazz);

namespace {

class VideoRewardTest : public hubtest::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        tw::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "EVENT_GAME_UPDATE_VEDIO", [this](tw::EventCustom* event) {
                ++sudokuRewards;
                EXPECT_EQ(event->getUserData(), nullptr);
            });
        observer = tw::Node::create();
        tw::NotificationCenter::getInstance()->addObserver(
            observer.get(), [this](tw::Ref* object) {
                ++blockRewards;
                EXPECT_EQ(object, nullptr);
            },
            "videoreward_item", nullptr);
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it is unhooked before the fixture goes away.
        tw::NotificationCenter::getInstance()->removeAllObservers(observer.get());
        HubFixture::TearDown();
    }

    int sudokuRewards = 0;
    int blockRewards = 0;
    tw::RefPtr<tw::Node> observer;
};

TEST_F(VideoRewardTest, RewardGoesWhereTheStoredVideoTypeSays)
{
    struct Case {
        std::optional<int> storedType; // nothing: never written
        int sudoku;
        int block;
    };
    // The unwritten case has to come first: later cases store a type, and the loop does not clear
    // it again.
    const Case cases[] = {{std::nullopt, 1, 0}, {1, 1, 0}, {2, 0, 1}, {0, 0, 0}, {3, 0, 0}, {-4, 0, 0}};
    for (const Case& c : cases) {
        if (c.storedType) {
            UserData::setVideoType(*c.storedType);
        }
        sudokuRewards = 0;
        blockRewards = 0;
        // Both ways in: the routine itself and the activity's native entry.
        onVideoClosed();
        Java_com_tarnwick_puzzle_AppActivity_closeVideo(nullptr, nullptr);
        const std::string type = c.storedType ? std::to_string(*c.storedType) : "none";
        // Two calls per case, so type 2 must give 0 Sudoku rewards and 2 block rewards.
        EXPECT_EQ(sudokuRewards, 2 * c.sudoku) << "video type " << type;
        EXPECT_EQ(blockRewards, 2 * c.block) << "video type " << type;
    }
}

TEST_F(VideoRewardTest, UnknownTypeIsLoggedAndPaysNothing)
{
    UserData::setVideoType(9);
    tw::ScopedLogCapture log;
    onVideoClosed();
    EXPECT_EQ(log.take(), std::vector<std::string>{"closeVideo: no reward for video type 9"});
    EXPECT_EQ(sudokuRewards + blockRewards, 0);
}

} // namespace
