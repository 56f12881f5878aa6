/*
 * Exercises the helpers for chance, seeding, time, screen shape and the jump animation without
 * waiting for real time. The random tests fix the seed or the platform clock first, so their draws
 * can be repeated. The shape tests check the ratio limits as plain numbers and then the answer
 * kept for the real view. The jump tests step the director frame by frame and read the node's
 * position and scale at chosen moments. Clock, seed and view are shared by the whole process, so
 * the tests set what they depend on.
 */
#include "app/GameUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/PlatformClock.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps the director by a fixed frame time, so the tests can count time in frames: 12 frames are
// 0.2 s.
void runFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        tw::Director::getInstance()->mainLoop(kFrame);
    }
}

double trueRate(float p, int draws)
{
    int hits = 0;
    for (int i = 0; i < draws; ++i) {
        hits += GameUtil::getRandomBoolean(p) ? 1 : 0;
    }
    return static_cast<double>(hits) / draws;
}

TEST(GameUtilRandom, RatesFollowTheTruncatedTenths)
{
    struct Case {
        float p;
        double rate;
    };
    // t = trunc(p * 10) on the float value; true when t >= lrand48() % 10.
    const Case cases[] = {{0.0f, 0.1}, {0.35f, 0.4}, {0.5f, 0.6}, {0.9f, 0.9}, {1.0f, 1.0},
                          {-0.1f, 0.0}, {7.5f, 1.0}};
    // The fixed seed makes the run repeatable. With 40000 draws the standard deviation of a rate
    // is at most 0.0025, so the tolerance of 0.01 is about four times that.
    srand48(20240611);
    for (const Case& c : cases) {
        EXPECT_NEAR(trueRate(c.p, 40000), c.rate, 0.01) << "p = " << c.p;
    }
}

TEST(GameUtilRandom, OutOfRangeProbabilitiesStaySafe)
{
    srand48(7);
    // In C++ turning NaN, an infinity or a float beyond the int range into an int is undefined, so
    // these answers must not hang on such a cast.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(GameUtil::getRandomBoolean(std::numeric_limits<float>::quiet_NaN()));
        EXPECT_FALSE(GameUtil::getRandomBoolean(-std::numeric_limits<float>::infinity()));
        EXPECT_TRUE(GameUtil::getRandomBoolean(std::numeric_limits<float>::infinity()));
        EXPECT_TRUE(GameUtil::getRandomBoolean(std::numeric_limits<float>::max()));
    }
}

TEST(GameUtilRandom, SeedIsMicrosecondsOfTheDayInWrapping32Bits)
{
    struct Case {
        long seconds;
        long microseconds;
        unsigned int seed;
    };
    // The seed is seconds * 1000000 + microseconds, cut to 32 bits: 1 s and 5 us give 1000005.
    // 4294 s and 967296 us make exactly 2^32 and so give 0.
    const Case cases[] = {
        {0, 0, 0u},
        {1, 5, 1000005u},
        {4294, 967295, 4294967295u},        // the last value before the wrap
        {4294, 967296, 0u},                 // wraps to zero
        {1767225600, 250000, 1176768656u},  // (1767225600 * 10^6 + 250000) mod 2^32
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::seedFromTime(c.seconds, c.microseconds), c.seed) << c.seconds << "." << c.microseconds;
    }
}

// Draws move the shared generator on, so two calls give the same list only if the generator was
// put back to the same state in between.
std::vector<long> drawSequence()
{
    std::vector<long> values;
    for (int i = 0; i < 8; ++i) {
        values.push_back(lrand48());
    }
    return values;
}

TEST(GameUtilRandom, SeedingTwiceInOneMicrosecondRepeatsTheSequence)
{
    // The headless clock stands still until advance is called, so both seedings see the same
    // microsecond.
    tw::PlatformClock::setHeadlessStart(1767225600, 42);
    GameUtil::initRandSeed();
    const std::vector<long> first = drawSequence();
    GameUtil::initRandSeed();
    EXPECT_EQ(drawSequence(), first);

    // Three microseconds later the seed is a different number, and the sequence must differ with
    // it.
    tw::PlatformClock::advance(1e-6 * 3);
    GameUtil::initRandSeed();
    EXPECT_NE(drawSequence(), first);
}

TEST(GameUtilRandom, GivenSeedWinsOverTheTimeOfDay)
{
    tw::seedRandom(1234);
    const std::vector<long> seeded = drawSequence();
    tw::seedRandom(1234);
    // With a seed given, this call must not bring in the clock: the draws after it have to equal
    // those that follow the seed directly.
    GameUtil::initRandSeed();
    EXPECT_EQ(drawSequence(), seeded);
    // The given seed stays in force for the process, so it is dropped here; otherwise later tests
    // could not seed from the clock.
    tw::unseedRandomDevice();
    EXPECT_FALSE(tw::isRandomSeeded());
}

TEST(GameUtilTime, CurrentTimeIsThePlatformClockSeconds)
{
    tw::PlatformClock::setHeadlessStart(1000, 900000);
    EXPECT_EQ(GameUtil::getCurrentTime(), 1000);
    // 1000.9 s plus 0.05 s is 1000.95 s, which still reads as 1000: the fraction is cut off, not
    // rounded. The next step reaches 1030.95 s and reads as 1030.
    tw::PlatformClock::advance(0.05);
    EXPECT_EQ(GameUtil::getCurrentTime(), 1000);
    tw::PlatformClock::advance(30.0);
    EXPECT_EQ(GameUtil::getCurrentTime(), 1030);
}

TEST(GameUtilShape, RatioThresholds)
{
    struct Case {
        float ratio;
        bool phone;
        bool pad;
    };
    // Between the two limits lies a gap, seen at 1.495, 1.5 and 1.51, where a ratio is neither
    // phone nor pad. One answer is therefore not the opposite of the other.
    const Case cases[] = {
        {1334.0f / 750.0f, true, false},  // phone frame
        {1334.0f / 1000.0f, false, true}, // tablet frame
        {1.5f, false, false},
        {1.49f, false, true},
        {1.495f, false, false},
        {1.51f, false, false},
        {1.515f, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::isPhoneRatio(c.ratio), c.phone) << c.ratio;
        EXPECT_EQ(GameUtil::isPadRatio(c.ratio), c.pad) << c.ratio;
    }
}

TEST(GameUtilShape, FirstVisibleSizeIsKeptForTheProcess)
{
    // The first size asked about decides for the whole process, so no earlier test in this program
    // may call isPhone or isPad with another shape. The second half sets a tablet view of 1000 x
    // 1334 and must still hear "phone".
    tw::View* view = tw::Director::getInstance()->getView();
    view->setFrameSize(750, 1334);
    view->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
    EXPECT_TRUE(GameUtil::isPhone());
    EXPECT_FALSE(GameUtil::isPad());

    view->setFrameSize(1536, 2048);
    view->setDesignResolutionSize(1000, 1334, tw::ResolutionPolicy::SHOW_ALL);
    EXPECT_TRUE(GameUtil::isPhone());
    EXPECT_FALSE(GameUtil::isPad());
}

// Puts a node into a running scene, because the main loop has to reach it for its actions to
// advance. The director is reset before and after, so no scene is carried from test to test.
class GameUtilJump : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* director = tw::Director::getInstance();
        director->reset();
        scene = tw::Scene::create();
        node = tw::Node::create();
        node->setPosition(100.0f, 200.0f);
        scene->addChild(node);
        director->runWithScene(scene);
    }
    void TearDown() override { tw::Director::getInstance()->reset(); }

    tw::Scene* scene = nullptr;
    tw::Node* node = nullptr;
};

TEST_F(GameUtilJump, OnePassRisesAndEndsWhereItStarted)
{
    GameUtil::jump(node, 30.0f, false, 1.0f);
    runFrames(12); // 0.2 s: squashed, not yet risen
    EXPECT_NEAR(node->getScaleX(), 1.1f, 1e-3f);
    EXPECT_NEAR(node->getScaleY(), 0.9f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 200.0f, 1e-3f);
    runFrames(12); // 0.4 s: at the top
    EXPECT_NEAR(node->getPositionY(), 230.0f, 1e-3f);
    // 12 + 12 + 20 frames are about 0.73 s, just past the end of the 0.7 s motion. No action is
    // left by then, so the 1.0 passed above adds no pause to a single jump.
    runFrames(20); // past 0.7 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 200.0f, 1e-3f);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-6f);
    EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-6f);
}

TEST_F(GameUtilJump, RepeatRunsForeverWithThePauseBetweenPasses)
{
    GameUtil::jump(node, 30.0f, true, 1.0f);
    // One pass is 0.7 s of motion and the 1.0 s pause, so 1020 frames make 17 s and end on the
    // border between two passes. The position tolerance is wider here because rounding adds up
    // over that many frames.
    runFrames(60 * 17); // ten passes of 1.7 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(node->getPositionY(), 200.0f, 1e-2f);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-3f);
    runFrames(24); // 0.4 s into the next pass: at the top again
    EXPECT_NEAR(node->getPositionY(), 230.0f, 1e-2f);
}

} // namespace
