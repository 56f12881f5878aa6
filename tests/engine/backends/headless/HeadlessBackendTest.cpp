/*
 * Checks that the headless backend drives the engine in fixed frames of one sixtieth of a second,
 * with the director's time and the platform clock moving together. A test makes a backend, gives
 * the director a scene, then runs frames and reads clock, draw count or listener results. The
 * director is shared, so it is reset after each test that uses the fixture.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include "engine/core/PlatformClock.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace tw {
namespace {

class HeadlessBackendTest : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST(HeadlessFrames, SecondsRoundUpToWholeFrames)
{
    // Part of a frame counts as a whole one: 1.001 s is 60.06 frames and gives 61. Exact multiples
    // must not be pushed up by rounding, so 0.1 s stays at 6, and negative times give 0.
    struct Case {
        double seconds;
        unsigned long frames;
    };
    const Case cases[] = {{0.0, 0},       {-1.0, 0},      {1.0 / 60.0, 1}, {0.001, 1}, {0.1, 6},
                          {0.5, 30},      {1.0, 60},      {1.001, 61},     {30.0, 1800}, {600.0, 36000}};
    for (const Case& c : cases) {
        EXPECT_EQ(HeadlessBackend::framesFor(c.seconds), c.frames) << c.seconds << " s";
    }
}

TEST_F(HeadlessBackendTest, EveryFrameIsOneSixtiethOfDirectorAndClockTime)
{
    HeadlessBackend::Options options;
    options.startSeconds = 1'000'000;
    HeadlessBackend backend(options);
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());

    backend.run(90);

    EXPECT_EQ(backend.framesRun(), 90u);
    // 90 frames are 1.5 s. The clock starts at the given second, so it must read one second more
    // and half a million microseconds, give or take rounding.
    EXPECT_NEAR(director->getTotalTime(), 1.5, 1e-6);
    long sec = 0;
    long usec = 0;
    PlatformClock::timeOfDay(sec, usec);
    EXPECT_EQ(sec, 1'000'001);
    EXPECT_NEAR(static_cast<double>(usec), 500'000.0, 2.0);
}

TEST_F(HeadlessBackendTest, ThirtySecondGateOpensAfterExactlyItsFrames)
{
    HeadlessBackend backend(HeadlessBackend::Options{});
    Director::getInstance()->runWithScene(Scene::create());
    long start = 0;
    long usec = 0;
    PlatformClock::timeOfDay(start, usec);
    // One frame short of the 1800 is about 29.98 s, so the whole seconds differ by 29. The single
    // frame after it has to bring the thirtieth.
    backend.run(HeadlessBackend::framesFor(30.0) - 1);
    long now = 0;
    PlatformClock::timeOfDay(now, usec);
    EXPECT_EQ(now - start, 29);
    backend.run(1);
    PlatformClock::timeOfDay(now, usec);
    EXPECT_EQ(now - start, 30);
}

TEST_F(HeadlessBackendTest, RecordsTheSizeOfTheLastDrawList)
{
    HeadlessBackend backend(HeadlessBackend::Options{});
    Director* director = Director::getInstance();
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    for (int i = 0; i < 3; ++i) {
        scene->addChild(LayerColor::create(Color4B::RED, 10.0f, 10.0f));
    }
    director->runWithScene(scene);
    backend.step();
    // Each layer adds one draw and the scene itself none.
    EXPECT_EQ(backend.lastDrawCount(), 3u);

    scene->removeAllChildren();
    // The count belongs to the latest frame alone; it goes back to 0 and is not summed up over
    // steps.
    backend.step();
    EXPECT_EQ(backend.lastDrawCount(), 0u);
}

TEST_F(HeadlessBackendTest, TouchesReachListenersInDesignCoordinates)
{
    HeadlessBackend backend(HeadlessBackend::Options{});
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    Vec2 seen;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&seen](Touch* touch, Event*) {
        seen = touch->getLocation();
        // Returning true claims the touch for this listener; the ENDED call at the end of the test
        // closes it.
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);

    // No frame is run between the touch and the check, so the listener has to be called at once,
    // with the point unchanged.
    HeadlessBackend::touch(EventTouch::EventCode::BEGAN, Vec2{12.5f, 600.0f});

    EXPECT_EQ(seen, (Vec2{12.5f, 600.0f}));
    HeadlessBackend::touch(EventTouch::EventCode::ENDED, Vec2{12.5f, 600.0f});
}

}  // namespace
}  // namespace tw
