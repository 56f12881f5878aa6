#include "desktop/StandInActivity.h"

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/RegistryBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace desktop {
namespace {

using Code = tw::EventTouch::EventCode;

class StandInActivityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::Director::getInstance()->getView()->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
        tw::Director::getInstance()->runWithScene(tw::Scene::create());
        bridge = tw::RegistryBridge::install();
    }
    void TearDown() override { tw::Director::getInstance()->reset(); }

    StandInActivity& make(StandInActivity::Options options)
    {
        // A second call replaces the activity and registers the new one, so that later lookups
        // reach it instead of the old one.
        activity = std::make_unique<StandInActivity>(options, [this] { ++videosClosed; });
        activity->registerWith(*bridge);
        return *activity;
    }
    void call(const char* name, const char* signature = "()V")
    {
        auto method = bridge->findStaticMethod(StandInActivity::kClassPath, name, signature);
        // A failed assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(method.has_value()) << name;
        bridge->callStaticVoid(*method);
    }
    bool hasVideo()
    {
        auto method = bridge->findStaticMethod(StandInActivity::kClassPath, "hasVideoAd", "()Z");
        // A method that is not registered also reads as no video.
        return method && bridge->callStaticBool(*method);
    }
    void click(const tw::Vec2& at)
    {
        tw::HeadlessBackend::touch(Code::BEGAN, at);
        // Press and release each get a frame of their own, as in a real click.
        backend.step();
        tw::HeadlessBackend::touch(Code::ENDED, at);
        backend.step();
    }
    std::size_t overlayChildren() { return tw::Director::getInstance()->getOverlay()->getChildrenCount(); }

    // Declared before the activity, so it outlives it when the fixture is destroyed.
    tw::HeadlessBackend backend{tw::HeadlessBackend::Options{}};
    tw::RegistryBridge* bridge = nullptr;
    std::unique_ptr<StandInActivity> activity;
    int videosClosed = 0;
};

TEST_F(StandInActivityTest, InterstitialCardClosesAfterTwoSecondsOfFrames)
{
    make({});
    call("showInterAd");
    EXPECT_EQ(activity->cardShown(), "interstitial");
    EXPECT_EQ(overlayChildren(), 1u);
    // Two seconds are 120 frames at 60 a second: the card is still up after 115 and gone by 125.
    backend.run(115);
    EXPECT_EQ(activity->cardShown(), "interstitial");
    backend.run(10);
    EXPECT_EQ(activity->cardShown(), "");
    EXPECT_EQ(overlayChildren(), 0u);
    EXPECT_EQ(videosClosed, 0);
}

TEST_F(StandInActivityTest, AClickClosesTheInterstitialAndNeverReachesTheGame)
{
    make({});
    int gameTouches = 0;
    auto* listener = tw::TouchListener::create();
    listener->onTouchBegan = [&gameTouches](tw::Touch*, tw::Event*) {
        ++gameTouches;
        return true;
    };
    tw::Scene* scene = tw::Director::getInstance()->getRunningScene();
    tw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    backend.step();

    call("showInterAd");
    backend.step();
    click({375, 667});
    EXPECT_EQ(activity->cardShown(), "");
    EXPECT_EQ(gameTouches, 0);
    // With the card gone the same click arrives, which proves that the listener worked and the
    // zero before was the card's doing.
    click({375, 667});
    EXPECT_EQ(gameTouches, 1);
}

TEST_F(StandInActivityTest, KeysNeverReachTheGameWhileACardIsUp)
{
    make({.scripted = true});
    int gameKeys = 0;
    auto* listener = tw::KeyboardListener::create();
    // Counts and returns true in one go, since the count is above zero after the increment.
    listener->onKeyPressed = [&gameKeys](tw::EventKeyboard*, tw::Event*) { return ++gameKeys > 0; };
    tw::Scene* scene = tw::Director::getInstance()->getRunningScene();
    tw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    const auto press = [this](tw::KeyCode code) {
        tw::HeadlessBackend::key(code, true);
        backend.step();
        tw::HeadlessBackend::key(code, false);
        backend.step();
    };
    for (const char* method : {"showInterAd", "playVideoAd"}) {
        SCOPED_TRACE(method);
        call(method);
        backend.step();
        for (tw::KeyCode code : {tw::KeyCode::DIGIT_1, tw::KeyCode::ENTER, tw::KeyCode::ESCAPE}) {
            press(code);
        }
        EXPECT_EQ(gameKeys, 0);
        ASSERT_NE(activity->cardShown(), "");
        // The same two steps end either card: the frames run out the interstitial, and
        // closeVideo() ends the scripted video, which does not close by itself.
        backend.run(125);
        activity->closeVideo();
        EXPECT_EQ(activity->cardShown(), "");
    }
    press(tw::KeyCode::ENTER);
    EXPECT_EQ(gameKeys, 1);
}

TEST_F(StandInActivityTest, VideoPaysAfterItsCountdownInAWindow)
{
    make({});
    EXPECT_TRUE(hasVideo());
    call("playVideoAd");
    EXPECT_EQ(activity->cardShown(), "video");
    backend.run(4 * 60 + 50);
    EXPECT_EQ(videosClosed, 0);
    click({375, 667});  // a video cannot be clicked away
    EXPECT_EQ(activity->cardShown(), "video");
    // 290 frames and the click's two have passed; the video must end within the next 30, so
    // between frame 292 and 322.
    backend.run(30);
    EXPECT_EQ(videosClosed, 1);
    EXPECT_EQ(activity->cardShown(), "");
    backend.run(600);
    EXPECT_EQ(videosClosed, 1);
}

TEST_F(StandInActivityTest, ScriptedVideoWaitsForTheDriver)
{
    make({.scripted = true});
    call("playVideoAd");
    backend.run(60 * 10);
    EXPECT_EQ(videosClosed, 0);
    EXPECT_EQ(activity->cardShown(), "video");
    // Reports the video as closed within the call; no frame is needed.
    activity->closeVideo();
    EXPECT_EQ(videosClosed, 1);
    EXPECT_EQ(activity->cardShown(), "");
    EXPECT_EQ(overlayChildren(), 0u);
}

TEST_F(StandInActivityTest, WithoutAdsInterstitialsAreNothingAndVideosPayOnTheNextFrame)
{
    make({.noAds = true});
    call("showInterAd");
    EXPECT_EQ(activity->cardShown(), "");
    EXPECT_EQ(overlayChildren(), 0u);

    // Two calls before a frame are both owed and both paid by it, not merged into one.
    call("playVideoAd");
    call("playVideoAd");
    // The activity answers at once and reports back later, never inside the call.
    EXPECT_EQ(videosClosed, 0);
    backend.step();
    EXPECT_EQ(videosClosed, 2);
    backend.run(10);
    EXPECT_EQ(videosClosed, 2);
}

TEST_F(StandInActivityTest, VideoAvailabilityFollowsTheDriverAndNoVideo)
{
    make({});
    EXPECT_TRUE(hasVideo());
    activity->setVideoReady(false);
    EXPECT_FALSE(hasVideo());
    activity->setVideoReady(true);
    EXPECT_TRUE(hasVideo());

    make({.noVideo = true});
    EXPECT_FALSE(hasVideo());
}

TEST_F(StandInActivityTest, CallsAreListedOnceInOrder)
{
    make({.scripted = true});
    call("showInterAd");
    hasVideo();
    call("playVideoAd");  // ignored while the interstitial is up, but still a call
    // The availability query is listed as well, and taking the list empties it.
    EXPECT_EQ(activity->takeCalls(), (std::vector<std::string>{"showInterAd", "hasVideoAd", "playVideoAd"}));
    EXPECT_TRUE(activity->takeCalls().empty());
    EXPECT_EQ(activity->cardShown(), "interstitial");
}

}  // namespace
}  // namespace desktop
