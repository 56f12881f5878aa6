#include "app/Advertisement.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/platform/RegistryBridge.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kActivity = "com/tarnwick/puzzle/AppActivity";

// The three activity methods, counted; hasVideoAd answers `videoReady`. The gate's memory lives for
// the process, so each test starts its clock a day after the previous one.
class AdvertisementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static long nextStart = tw::PlatformClock::kDefaultStartSeconds;
        tw::PlatformClock::setHeadlessStart(nextStart);
        nextStart += 86400;
        tw::Director::getInstance()->reset();
        bridge = tw::RegistryBridge::install();
    }
    void TearDown() override { tw::RegistryBridge::install(); }

    void registerActivity()
    {
        bridge->registerStaticMethod(kActivity, "showInterAd", "()V", [this] { ++interstitials; });
        bridge->registerStaticMethod(kActivity, "hasVideoAd", "()Z", [this] { return videoReady; });
        bridge->registerStaticMethod(kActivity, "playVideoAd", "()V", [this] { ++videos; });
    }

    // Runs frames of 1/60 s until `seconds` have passed since the start.
    void runUntil(double seconds)
    {
        auto* director = tw::Director::getInstance();
        while (director->getTotalTime() + 1e-9 < seconds) {
            director->mainLoop(1.0f / 60.0f);
        }
    }

    tw::RegistryBridge* bridge = nullptr;
    int interstitials = 0;
    int videos = 0;
    bool videoReady = false;
};

TEST_F(AdvertisementTest, InterstitialsAreAtLeast31SecondsApart)
{
    registerActivity();
    struct Step {
        double at;     // seconds after the start
        int shownSoFar;
    };
    // The first request passes; later ones pass only when more than 30 s follow the last shown.
    const Step steps[] = {{0, 1}, {10, 1}, {30, 1}, {31, 2}, {45, 2}, {61, 2}, {62, 3}};
    for (const Step& step : steps) {
        runUntil(step.at);
        Advertisement::showIntersAd();
        EXPECT_EQ(interstitials, step.shownSoFar) << "request at " << step.at << " s";
    }
}

TEST_F(AdvertisementTest, GateLogsTheSecondsSinceTheLastShown)
{
    registerActivity();
    tw::ScopedLogCapture log;
    Advertisement::showIntersAd();
    runUntil(12);
    Advertisement::showIntersAd();
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("adtime-->", 0), 0u);
    EXPECT_EQ(lines[1], "adtime-->12");
}

TEST_F(AdvertisementTest, GateClosesEvenWhenTheActivityLacksTheMethod)
{
    Advertisement::showIntersAd();
    registerActivity();
    runUntil(10);
    Advertisement::showIntersAd();
    EXPECT_EQ(interstitials, 0);
    runUntil(31);
    Advertisement::showIntersAd();
    EXPECT_EQ(interstitials, 1);
}

TEST_F(AdvertisementTest, VideoReadinessIsTheActivitysAnswer)
{
    registerActivity();
    for (bool ready : {true, false, true}) {
        videoReady = ready;
        EXPECT_EQ(Advertisement::hasAwardRedeo(), ready);
    }
    Advertisement::showAwardRedeo();
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(bridge->takeCalls().size(), 4u);
}

TEST_F(AdvertisementTest, MissingMethodsAreSkippedSilently)
{
    // hasVideoAd with another signature is not the method the frame asks for.
    bridge->registerStaticMethod(kActivity, "hasVideoAd", "()V", [this] { ++videos; });
    bridge->registerStaticMethod("com/other/Activity", "playVideoAd", "()V", [this] { ++videos; });
    tw::ScopedLogCapture log;
    EXPECT_FALSE(Advertisement::hasAwardRedeo());
    Advertisement::showAwardRedeo();
    EXPECT_EQ(videos, 0);
    EXPECT_TRUE(bridge->takeCalls().empty());
    EXPECT_TRUE(log.take().empty());
}

} // namespace
