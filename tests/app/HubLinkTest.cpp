// The games' way home: a registered hub replaces the running scene; without one the game stays
// where it is and says why.

#include "app/HubLink.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// makeHub is a plain function and can hand nothing back to the test except through this variable.
tw::Scene* lastHub = nullptr;

tw::Scene* makeHub()
{
    lastHub = tw::Scene::create();
    return lastHub;
}

class HubLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::Director::getInstance()->reset();
        game = tw::Scene::create();
        tw::Director::getInstance()->runWithScene(game.get());
        lastHub = nullptr;
    }
    void TearDown() override
    {
        // The registered hub belongs to the process, not to the test, so it is taken out again
        // before the next test runs.
        HubLink::registerHub(nullptr);
        tw::Director::getInstance()->reset();
    }

    tw::RefPtr<tw::Scene> game;
};

TEST_F(HubLinkTest, WithoutAHubTheGameStaysAndTheLogSaysWhy)
{
    // The first round has had no hub registered; the second registers one and takes it back. Both
    // must behave alike.
    for (const bool forgotten : {false, true}) {
        SCOPED_TRACE(forgotten);
        if (forgotten) {
            HubLink::registerHub(makeHub);
            HubLink::registerHub(nullptr);
        }
        tw::ScopedLogCapture log;
        EXPECT_EQ(HubLink::createHubScene(), nullptr);
        EXPECT_FALSE(HubLink::replaceWithHub());
        EXPECT_EQ(tw::Director::getInstance()->getNextScene(), nullptr);
        EXPECT_EQ(tw::Director::getInstance()->getRunningScene(), game.get());
        // Two lines, because createHubScene and replaceWithHub each report the missing hub.
        EXPECT_EQ(log.take(), (std::vector<std::string>{"no hub to go back to", "no hub to go back to"}));
    }
}

TEST_F(HubLinkTest, ARegisteredHubReplacesTheRunningScene)
{
    HubLink::registerHub(makeHub);
    EXPECT_TRUE(HubLink::replaceWithHub());
    ASSERT_NE(lastHub, nullptr);
    // The new scene is only queued here; the director has not yet run a frame that would switch to
    // it.
    EXPECT_EQ(tw::Director::getInstance()->getNextScene(), lastHub);

    // Each request makes a fresh scene, and creating one does not disturb the scene already
    // queued.
    tw::Scene* second = HubLink::createHubScene();
    EXPECT_EQ(second, lastHub);
    EXPECT_NE(second, tw::Director::getInstance()->getNextScene());
}

} // namespace
