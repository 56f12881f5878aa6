/*
 * Runs actions on scene nodes frame by frame and checks the exact frame in which each effect
 * shows. The fixture puts one node into a running scene; a test starts actions on it, steps the
 * engine with frames() or framesUntilDone(), then reads the node's state. Sixty frames make a
 * second, so expected counts are the duration times 60. Where callback times matter, a scheduled
 * counter on the same node numbers the frames. Other tests cover ownership during callbacks,
 * paused nodes, cloning, reversing, sprite animation and refused input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/EngineFixture.h"

namespace tw {
namespace {

using testing::EngineTest;

// Frames are counted from 1: the first frame after the action was started is frame 1.
class ActionTest : public EngineTest {
protected:
    // The base fixture has to be ready before a scene can run. The node must hang in the running
    // scene, since actions of a node outside it stay paused.
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }

    /// Runs frames until the node has no action left; returns how many ran (at most `limit`).
    int framesUntilDone(int limit = 10000)
    {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (node->getNumberOfRunningActions() == 0) return i;
        }
        // The limit ran out with an action still going. The value -1 cannot equal a real frame
        // count, so a comparison with an expected count fails.
        return -1;
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, TimedActionsLandExactlyOnTheirTargetInTheFrameTheirTimeIsReached)
{
    // The frame count is the duration times 60, for example 0.7 s gives 42. The targets are
    // compared without tolerance, so the last step has to land on the target value itself and not
    // on a sum of rounded steps. Relative targets start from the state set in the loop: (10, 20)
    // moved by (0.3, 30.1) gives (10.3, 50.1). Turning from 0 to 350 degrees goes the short way
    // and ends at -10.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        int frames;
        std::function<bool(const Node*)> atTarget;
    } cases[] = {
        {"move to", [] { return MoveTo::create(0.5f, {123.25f, -7.5f}); }, 30,
         [](const Node* n) { return n->getPosition() == Vec2{123.25f, -7.5f}; }},
        {"move by", [] { return MoveBy::create(0.7f, {0.3f, 30.1f}); }, 42,
         [](const Node* n) { return n->getPosition() == Vec2{10.3f, 50.1f}; }},
        {"scale to", [] { return ScaleTo::create(0.2f, 1.1f, 0.9f); }, 12,
         [](const Node* n) { return n->getScaleX() == 1.1f && n->getScaleY() == 0.9f; }},
        {"uniform scale to", [] { return ScaleTo::create(1.0f, 2.0f); }, 60,
         [](const Node* n) { return n->getScaleX() == 2.0f && n->getScaleY() == 2.0f; }},
        {"scale by", [] { return ScaleBy::create(0.1f, 3.0f, 0.5f); }, 6,
         [](const Node* n) { return n->getScaleX() == 3.0f && n->getScaleY() == 0.5f; }},
        {"fade to", [] { return FadeTo::create(0.3f, 77); }, 18, [](const Node* n) { return n->getOpacity() == 77; }},
        {"fade out", [] { return FadeOut::create(0.25f); }, 15, [](const Node* n) { return n->getOpacity() == 0; }},
        {"rotate by", [] { return RotateBy::create(1.0f, 450.0f); }, 60,
         [](const Node* n) { return n->getRotation() == 450.0f; }},
        {"rotate to the short way", [] { return RotateTo::create(0.5f, 350.0f); }, 30,
         [](const Node* n) { return n->getRotation() == -10.0f; }},
        {"tint to", [] { return TintTo::create(0.5f, 10, 20, 30); }, 30,
         [](const Node* n) { return n->getColor() == Color3B{10, 20, 30}; }},
        {"delay", [] { return DelayTime::create(2.0f); }, 120, [](const Node*) { return true; }},
        {"eased move", [] { return EaseBackOut::create(MoveTo::create(0.4f, {1, 2})); }, 24,
         [](const Node* n) { return n->getPosition() == Vec2{1, 2}; }},
    };
    for (const Case& c : cases) {
        // The node is shared by the cases, so each starts from the same known state. Without this,
        // the relative moves, scales and turns would build on the case before.
        node->stopAllActions();
        node->setPosition(10, 20);
        node->setScale(1.0f);
        node->setOpacity(255);
        node->setRotation(0.0f);
        node->setColor(Color3B::WHITE);
        node->runAction(c.make());
        // Stopping one frame short separates the two failures: an action gone by now ended early,
        // one still there after the next frame ended late.
        frames(c.frames - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name << " finished early";
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name << " finished late";
        EXPECT_TRUE(c.atTarget(node)) << c.name;
    }
}

TEST_F(ActionTest, ASequenceCallbackRunsInTheFrameItsTimeIsReached)
{
    std::vector<int> calledAt;
    int frame = 0;
    node->schedule([&](float) { ++frame; }, "count");
    // The first delay ends at 0.5 s, frame 30, and the second 15 frames later, at 45. The last
    // callback has no delay before it and must run in that same frame. The counter has already
    // moved on when the callbacks read it, so they see the current frame number.
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calledAt.push_back(frame); }),
                                     DelayTime::create(0.25f), CallFunc::create([&] { calledAt.push_back(frame); }),
                                     CallFunc::create([&] { calledAt.push_back(frame); }), nullptr));
    EXPECT_EQ(framesUntilDone(), 45);
    EXPECT_EQ(calledAt, (std::vector<int>{30, 45, 45}));
}

TEST_F(ActionTest, ALongSequenceKeepsFrameExactTime)
{
    int frame = 0;
    int calledAt = 0;
    node->schedule([&](float) { ++frame; }, "count");
    // Ten minutes make 600 * 60 = 36000 frames, enough for small rounding errors per frame to add
    // up to a visible shift. The default limit of 10000 would stop too soon, hence the larger one
    // below.
    node->runAction(Sequence::create(DelayTime::create(600.0f), CallFunc::create([&] { calledAt = frame; })));
    framesUntilDone(40000);
    EXPECT_EQ(calledAt, 36000);
}

TEST_F(ActionTest, TheJumpSequenceReturnsTheNodeExactlyToItsStart)
{
    // Squash, stretch and rise, fall and land, settle: 0.7 s in all.
    auto jump = [](float height) {
        // Each Spawn lasts 0.2 s because its move outlasts the 0.1 s scaling. The sum 0.2 + 0.2 +
        // 0.2 + 0.1 gives 0.7 s, or 42 frames.
        return Sequence::create(
            ScaleTo::create(0.2f, 1.1f, 0.9f),
            Spawn::create(EaseExponentialOut::create(ScaleTo::create(0.1f, 0.9f, 1.1f)),
                          MoveBy::create(0.2f, {0, height}), nullptr),
            Spawn::create(EaseExponentialIn::create(ScaleTo::create(0.1f, 1.2f, 0.9f)),
                          MoveBy::create(0.2f, {0, -height}), nullptr),
            ScaleTo::create(0.1f, 1.0f, 1.0f), nullptr);
    };
    // Starts with fractions and a height of 12.5 join the round numbers, because the return is
    // compared exactly and rounding left over from the rise and fall would show.
    struct Case {
        Vec2 start;
        float height;
    } cases[] = {{{375, 600}, 30}, {{0, 0}, 30}, {{120.5f, 817.25f}, 30}, {{64, 211}, 12.5f}};
    for (const Case& c : cases) {
        node->setPosition(c.start);
        node->setScale(1.0f);
        Action* action = node->runAction(jump(c.height));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(framesUntilDone(), 42);
        EXPECT_EQ(node->getPosition(), c.start) << c.start.x << "," << c.start.y;
        EXPECT_EQ(node->getScaleX(), 1.0f);
        EXPECT_EQ(node->getScaleY(), 1.0f);
    }
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestChild)
{
    node->runAction(Spawn::create(MoveTo::create(0.1f, {5, 5}), FadeTo::create(0.5f, 0), nullptr));
    // Six frames are 0.1 s, so the move is done while the fade goes on. The fade takes 30 frames
    // in all, which leaves 24 for the count below.
    frames(6);
    EXPECT_EQ(node->getPosition(), (Vec2{5, 5}));
    EXPECT_GT(node->getOpacity(), 0);
    EXPECT_EQ(framesUntilDone(), 24);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, RepeatAndRepeatForeverKeepExactPasses)
{
    int calls = 0;
    // Three passes of 0.25 s make 0.75 s, or 45 frames, with one call at the end of each pass.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })), 3));
    EXPECT_EQ(framesUntilDone(), 45);
    EXPECT_EQ(calls, 3);

    int frame = 0;
    std::vector<int> at;
    node->schedule([&](float) { ++frame; }, "count");
    // A pass takes 18 frames. The sixth ends at 108 and the seventh would end at 126, so 120
    // frames give six entries and leave the action running.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { at.push_back(frame); }))));
    frames(120);
    EXPECT_EQ(at, (std::vector<int>{18, 36, 54, 72, 90, 108}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatedJumpWithAPauseKeepsItsRhythm)
{
    int frame = 0;
    std::vector<int> landed;
    node->schedule([&](float) { ++frame; }, "count");
    node->setPosition(100, 100);
    // Up and down take 21 frames each, so the first landing is at 42. The pause adds 60, which
    // makes a pass 102 frames long and puts the next landings at 144 and 246.
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.35f, {0, 30}), MoveBy::create(0.35f, {0, -30}),
                                                           CallFunc::create([&] { landed.push_back(frame); }),
                                                           DelayTime::create(1.0f), nullptr)));
    frames(300);  // the third pause runs until frame 306
    EXPECT_EQ(landed, (std::vector<int>{42, 144, 246}));
    EXPECT_EQ(node->getPosition(), (Vec2{100, 100}));
}

TEST_F(ActionTest, ACallbackThatRemovesItsOwnNodeIsSafe)
{
    int deaths = 0;
    // Counts its own destructions, so a node that is kept too long shows as 0.
    class Mortal : public Node {
    public:
        explicit Mortal(int& count) : _count(count) {}
        ~Mortal() override { ++_count; }

    private:
        int& _count;
    };
    struct Case {
        const char* name;
        std::function<Action*(Node*, bool&)> make;
    } cases[] = {
        {"remove self", [](Node*, bool&) { return Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), nullptr); }},
        {"callback removes its node",
         [](Node* target, bool& afterwards) {
             // The callback goes on using the node after taking it out of the scene, so the node
             // has to outlive its own callback. The move that follows must not keep it alive.
             return Sequence::create(CallFunc::create([target, &afterwards] {
                                         target->removeFromParent();
                                         afterwards = target->getParent() == nullptr;
                                     }),
                                     MoveBy::create(1.0f, {1, 1}), nullptr);
         }},
    };
    for (const Case& c : cases) {
        deaths = 0;
        // After autorelease() the test holds no reference of its own, so leaving the scene is what
        // ends the node's life. The pointer must not be used once the frames have run.
        auto* mortal = new Mortal(deaths);
        mortal->autorelease();
        scene->addChild(mortal);
        // Starts as true because the RemoveSelf case does not write to it.
        bool afterwards = true;
        mortal->runAction(c.make(mortal, afterwards));
        frames(10);
        EXPECT_EQ(deaths, 1) << c.name;
        EXPECT_TRUE(afterwards) << c.name;
        EXPECT_EQ(scene->getChildByName("mortal"), nullptr);
    }
}

TEST_F(ActionTest, StoppingAndTagsAndPausedNodes)
{
    // Two actions run side by side, and only the tagged one may be stopped; the fade must still be
    // counted afterwards.
    Action* move = MoveBy::create(1.0f, {60, 0});
    move->setTag(5);
    node->runAction(move);
    node->runAction(FadeOut::create(1.0f));
    EXPECT_EQ(node->getActionByTag(5), move);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    Node* offstage = Node::create();
    // Without a parent nothing else would hold the node through the coming frames. The scene takes
    // over that role before the release below.
    offstage->retain();
    offstage->runAction(MoveBy::create(0.1f, {10, 0}));
    frames(30);
    EXPECT_EQ(offstage->getPositionX(), 0.0f);  // not running: paused
    scene->addChild(offstage);
    offstage->release();
    // Time spent offstage does not count: after 30 paused frames the action still needs its full
    // 0.1 s, which is 6 frames.
    frames(6);
    EXPECT_EQ(offstage->getPositionX(), 10.0f);
}

TEST_F(ActionTest, ShowHideAndBlink)
{
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(), nullptr));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    framesUntilDone();
    EXPECT_TRUE(node->isVisible());
    // Two blinks in one second take 30 frames each, hidden in the first half and shown in the
    // second. Frame 10 therefore falls in a hidden part and frame 20 in a visible one, and the
    // action ends visible.
    node->runAction(Blink::create(1.0f, 2));
    frames(10);
    EXPECT_FALSE(node->isVisible());
    frames(10);
    EXPECT_TRUE(node->isVisible());
    framesUntilDone();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, ReversesUndoWhereTheyExist)
{
    node->setPosition(5, 5);
    MoveBy* there = MoveBy::create(0.2f, {40, -10});
    // The node goes from (5, 5) to (45, -5) and back. The reverse is made before the first move
    // has run, so it can depend only on the offset.
    node->runAction(Sequence::create(there, there->reverse(), nullptr));
    framesUntilDone();
    EXPECT_EQ(node->getPosition(), (Vec2{5, 5}));
    ScopedLogCapture capture;
    // An absolute move does not say where it came from, and a scaling by 0 would need division by
    // 0 to undo. Both give null and a log line.
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(ScaleBy::create(1, 0.0f)->reverse(), nullptr);
    EXPECT_TRUE(capture.contains("has no reverse"));
}

TEST_F(ActionTest, BadCompositionsGiveNullAndALogLine)
{
    ScopedLogCapture capture;
    // A composition needs at least one child and no null among them. In the list form of
    // Spawn::create the null ends the list, so there it means no children at all.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create(nullptr), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_TRUE(capture.contains("Sequence::create()"));
    EXPECT_TRUE(capture.contains("Node::runAction(): the action is null"));
}

TEST_F(ActionTest, ClonesRunIndependently)
{
    Node* other = Node::create();
    scene->addChild(other);
    Sequence* original = Sequence::create(MoveBy::create(0.1f, {10, 0}), ScaleTo::create(0.1f, 2.0f), nullptr);
    node->runAction(original);
    // The clone is made after the original was handed to its node, so it must not share the
    // progress or the target of a running action.
    other->runAction(original->clone());
    framesUntilDone();
    // The loop above watches only the first node; one more frame lets the other finish too.
    frames(1);
    EXPECT_EQ(node->getPosition(), other->getPosition());
    EXPECT_EQ(other->getScale(), 2.0f);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay)
{
    std::vector<SpriteFrame*> framesOfAnimation;
    for (int i = 0; i < 3; ++i) {
        Texture* texture = Texture::createWithSize("anim" + std::to_string(i), 8, 8);
        framesOfAnimation.push_back(SpriteFrame::createWithTexture(texture, {0, 0, 8, 8}));
    }
    Sprite* sprite = Sprite::createWithSpriteFrame(framesOfAnimation[0]);
    scene->addChild(sprite);
    Animation* animation = Animation::createWithSpriteFrames(framesOfAnimation, 0.1f);
    // With this set, the sprite goes back to the frame it showed before, here the first, instead
    // of staying on the third.
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    // The time is a fraction of the whole run, so the frames change at 1/3 and 2/3: 0.32 is still
    // index 0 and 0.34 is index 1. At 1.0 the plain product 1.0 * 3 would be one past the end, so
    // the last index has to hold there.
    struct Case {
        float t;
        std::size_t index;
    } cases[] = {{0.0f, 0}, {0.32f, 0}, {0.34f, 1}, {0.66f, 1}, {0.67f, 2}, {1.0f, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(animate->frameIndexAt(c.t), c.index) << c.t;
    }
    sprite->runAction(animate);
    // Each picture lasts 6 frames, so the seventh shows the second one. The 12 frames below bring
    // the total to 19, just past the 18 of the whole animation.
    frames(7);
    EXPECT_TRUE(sprite->isFrameDisplayed(framesOfAnimation[1]));
    frames(12);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(framesOfAnimation[0]));  // restored
    ScopedLogCapture capture;
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    EXPECT_TRUE(capture.contains("has no frames"));
}

}  // namespace
}  // namespace tw
