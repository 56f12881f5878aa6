/*
 * Checks when timers and per-frame updates fire, at first on a scheduler owned by the fixture and
 * stepped by tick(). A recorded callback writes its name and the current frame number, so an
 * expected list with entries such as t@60 fixes both the order and the time of the calls. One
 * second is 60 ticks. The last tests go through node calls to the director's scheduler instead and
 * step it with frames(), so tick() plays no part in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/scene/EngineFixture.h"

namespace tw {
namespace {

using testing::EngineTest;
using testing::kFrame;

// A scheduler of its own, ticked frame by frame, with the frames at which callbacks ran.
class SchedulerTest : public EngineTest {
protected:
    void tick(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so the first tick records frame 1.
            ++frame;
            scheduler.update(kFrame);
        }
    }
    Scheduler::Callback recordAs(const std::string& name)
    {
        return [this, name](float) { fired.push_back(name + "@" + std::to_string(frame)); };
    }

    Scheduler scheduler;
    int frame = 0;
    std::vector<std::string> fired;
};

TEST_F(SchedulerTest, TimersFireWhenTheirTimeIsReached)
{
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::vector<std::string> expected;
    } cases[] = {
        {"one second, forever", 1.0f, Scheduler::REPEAT_FOREVER, 0.0f, 180, {"t@60", "t@120", "t@180"}},
        {"every frame", 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 3, {"t@1", "t@2", "t@3"}},
        {"twice after a delay", 0.5f, 1, 0.25f, 120, {"t@15", "t@45"}},
        {"once after a delay", 0.0f, 0, 0.5f, 120, {"t@30"}},
        {"a tenth of a second", 0.1f, 2, 0.0f, 60, {"t@6", "t@12", "t@18"}},
    };
    for (const Case& c : cases) {
        fired.clear();
        frame = 0;
        scheduler.unscheduleAll();
        // Repeat counts the calls after the first. Repeat 1 with a delay of 0.25 s and an interval
        // of 0.5 s fires at frame 15 and at 15 + 30 = 45, then stops; the delay replaces the first
        // interval.
        scheduler.schedule(recordAs("t"), nullptr, c.interval, c.repeat, c.delay, false, "key");
        tick(c.frames);
        EXPECT_EQ(fired, c.expected) << c.name;
    }
}

TEST_F(SchedulerTest, SchedulingAKeyAgainKeepsOneTimerWithTheNewInterval)
{
    scheduler.schedule(recordAs("t"), nullptr, 1.0f, false, "clock");
    tick(30);
    // The same key and interval leave the running timer's 30 frames in place, so it fires at 60; a
    // restart would wait until 90.
    scheduler.schedule(recordAs("t"), nullptr, 1.0f, false, "clock");  // start while running
    tick(30);
    EXPECT_EQ(fired, (std::vector<std::string>{"t@60"}));
    scheduler.schedule(recordAs("t"), nullptr, 0.5f, false, "clock");
    tick(60);
    EXPECT_EQ(fired, (std::vector<std::string>{"t@60", "t@90", "t@120"}));
}

TEST_F(SchedulerTest, UnschedulingAnUnknownKeyDoesNothing)
{
    scheduler.schedule(recordAs("t"), nullptr, 0.0f, false, "known");
    scheduler.unschedule("unknown", nullptr);
    tick(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"t@1"}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthersDuringATick)
{
    scheduler.schedule([this](float) {
        fired.push_back("first@" + std::to_string(frame));
        scheduler.unschedule("first", nullptr);
        // The second timer is due in this same tick but hasn't had its turn, so it must no longer
        // fire. The third is added during the tick and waits for the next.
        scheduler.unschedule("second", nullptr);
        scheduler.schedule(recordAs("third"), nullptr, 0.0f, false, "third");
    }, nullptr, 0.0f, false, "first");
    scheduler.schedule(recordAs("second"), nullptr, 0.0f, false, "second");
    tick(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"first@1", "third@2"}));
}

TEST_F(SchedulerTest, ACallbackReschedulingItsOwnKeyKeepsRunningSafely)
{
    scheduler.schedule([this](float) {
        fired.push_back("t@" + std::to_string(frame));
        // Replaces the callback that is now running, so the old one has to stay alive until it
        // returns. The new one starts with the next tick.
        scheduler.schedule([this](float) { fired.push_back("new@" + std::to_string(frame)); }, nullptr, 0.0f, false,
                           "self");
    }, nullptr, 0.0f, false, "self");
    tick(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"t@1", "new@2"}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderAndBeforeTimers)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scheduler.schedule(recordAs("timer"), nullptr, 0.0f, false, "timer");
    scheduler.scheduleUpdate(recordAs("a"), a, 5, false);
    scheduler.scheduleUpdate(recordAs("b"), b, -5, false);
    scheduler.scheduleUpdate(recordAs("c"), c, 5, false);
    scheduler.scheduleUpdate(recordAs("again"), a, 0, false);  // one update per target
    tick(1);
    // Lower priority runs first, equal priorities in order of adding, and the timer last although
    // it was scheduled first. The second update for a is dropped and its first callback stays.
    EXPECT_EQ(fired, (std::vector<std::string>{"b@1", "a@1", "c@1", "timer@1"}));
}

TEST_F(SchedulerTest, PausedTargetsDoNotTickAndKeepTheirTime)
{
    Node* node = Node::create();
    scheduler.schedule(recordAs("t"), node, 1.0f, false, "clock");
    tick(30);
    scheduler.pauseTarget(node);
    tick(100);
    EXPECT_TRUE(fired.empty());
    scheduler.resumeTarget(node);
    tick(30);
    // 30 frames before the pause and 30 after make up the second; the 100 paused ones add nothing
    // to it, hence 30 + 100 + 30 = 160.
    EXPECT_EQ(fired, (std::vector<std::string>{"t@160"}));
}

TEST_F(SchedulerTest, NodeTimersRunOnlyWhileTheNodeIsRunning)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    node->retain();  // kept across frames before it has a parent
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "count");
    frames(2);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    node->release();
    frames(2);
    EXPECT_EQ(ticks, 2);
    node->scheduleOnce([&](float) { ticks += 100; }, 0.5f, "once");
    frames(30);
    // 2 earlier ticks, 30 more, and 100 from the one-shot timer, which is due after 30 frames.
    EXPECT_EQ(ticks, 132);
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_TRUE(node->isScheduled("count"));
}

TEST_F(SchedulerTest, NodeUpdateIsCalledWithTheFrameDelta)
{
    class Updating : public Node {
    public:
        float total = 0.0f;
        void update(float dt) override { total += dt; }
    };
    Scene* scene = runScene();
    auto* node = new Updating();
    node->autorelease();
    scene->addChild(node);
    node->scheduleUpdate();
    frames(60);
    EXPECT_NEAR(node->total, 1.0f, 1e-4f);
    node->unscheduleUpdate();
    frames(10);
    EXPECT_NEAR(node->total, 1.0f, 1e-4f);
}

TEST_F(SchedulerTest, ANodeRemovedByItsOwnTimerStaysAliveForTheCallback)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    bool ranToTheEnd = false;
    node->schedule([&, node](float) {
        node->removeFromParent();
        // The node is read after leaving the scene, so it and this callback must last until the
        // return.
        ranToTheEnd = node->getParent() == nullptr && !node->isRunning();
    }, "remove");
    frames(1);
    EXPECT_TRUE(ranToTheEnd);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace tw
