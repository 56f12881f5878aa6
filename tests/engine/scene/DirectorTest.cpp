/*
 * Drives the director frame by frame and checks when scenes change, who hears a touch, how time
 * advances and what reaches the draw list. Test scenes write their life-cycle calls to a journal
 * and touch squares write their names to a list, so orders can be compared exactly. replaceScene()
 * only files a request that a later frame carries out, which is why scene tests check before and
 * after frames(). The same frames drain the autorelease pool, so they also decide when a dropped
 * scene or node dies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionSlideInFromBottom.h"
#include "engine/storage/MissingResources.h"
#include "tests/engine/scene/EngineFixture.h"

namespace tw {
namespace {

using testing::EngineTest;

// A scene that writes its life cycle to a journal.
class JournalScene : public Scene {
public:
    static JournalScene* create(std::vector<std::string>& journal, const std::string& name)
    {
        auto* scene = new JournalScene(journal);
        scene->setName(name);
        return createAutoreleased(scene, true);
    }
    ~JournalScene() override { _journal.push_back(getName() + ":dead"); }
    void onEnter() override
    {
        Scene::onEnter();
        _journal.push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        _journal.push_back(getName() + ":shown");
    }
    void onExit() override
    {
        Scene::onExit();
        _journal.push_back(getName() + ":exit");
    }

private:
    explicit JournalScene(std::vector<std::string>& journal) : _journal(journal) {}
    // Must outlive the scene, whose destructor still writes to it. The fixture's journal does, as
    // TearDown resets the director before the fixture's members are destroyed.
    std::vector<std::string>& _journal;
};

// A square that claims touches inside it and writes them down.
LayerColor* touchSquare(std::vector<std::string>& heard, const std::string& name, Vec2 origin, bool swallow = true)
{
    LayerColor* square = LayerColor::create(Color4B::WHITE, 100, 100);
    square->setPosition(origin);
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [&heard, name, square](Touch* touch, Event*) {
        // In the square's own space its area starts at zero, so the check below holds wherever the
        // square or its parents stand. A square whose lower-left corner is at (50, 50) sees a
        // touch at (75, 75) as (25, 25).
        Vec2 local = square->convertTouchToNodeSpace(touch);
        if (!Rect{Vec2::ZERO, square->getContentSize()}.containsPoint(local)) return false;
        heard.push_back(name);
        return true;
    };
    square->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, square);
    return square;
}

class DirectorTest : public EngineTest {
protected:
    Director* director = Director::getInstance();
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextFrameAndReleasesTheOldOneAfterIt)
{
    director->runWithScene(JournalScene::create(journal, "first"));
    EXPECT_EQ(journal, (std::vector<std::string>{"first:enter", "first:shown"}));
    // A frame drains the pool, so from here on the scene lives on the director's reference and its
    // death below can be timed.
    frames(1);
    journal.clear();
    Scene* second = JournalScene::create(journal, "second");
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene()->getName(), "first");
    EXPECT_TRUE(journal.empty());
    frames(1);
    EXPECT_EQ(director->getRunningScene(), second);
    // The old scene leaves before the new one enters, and it is destroyed only after the new one
    // has been shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:exit", "second:enter", "second:shown", "first:dead"}));
}

// A sprite that asks for its frame again in every frame, as a screen redrawn from its model does.
class AskingSprite : public Sprite {
public:
    static AskingSprite* create(std::string frame)
    {
        auto* sprite = new AskingSprite(std::move(frame));
        sprite->scheduleUpdate();
        return createAutoreleased(sprite, true);
    }
    void update(float) override { setSpriteFrame(_frame); }

private:
    explicit AskingSprite(std::string frame) : _frame(std::move(frame)) {}
    std::string _frame;
};

TEST_F(DirectorTest, AMissingResourceIsReportedOncePerScene)
{
    const auto sceneAsking = [](std::initializer_list<const char*> frames) {
        Scene* scene = Scene::create();
        for (const char* frame : frames) {
            scene->addChild(AskingSprite::create(frame));
        }
        return scene;
    };
    ScopedLogCapture lines;
    const auto missingLines = [&lines] {
        int count = 0;
        for (const std::string& line : lines.take()) {
            count += line.starts_with(MissingResources::kPrefix) ? 1 : 0;
        }
        return count;
    };
    director->runWithScene(sceneAsking({"pic/gone.png", "pic/gone.png", "pic/lost.png"}));
    frames(30);
    // Three sprites ask in each of 30 frames, yet only the two distinct names count.
    EXPECT_EQ(missingLines(), 2);
    director->replaceScene(sceneAsking({"pic/gone.png"}));
    frames(30);
    // The name reported in the first scene is reported again, because the record starts afresh
    // with the new scene. take() has already handed over the earlier two lines, so they don't
    // count here.
    EXPECT_EQ(missingLines(), 1);
}

TEST_F(DirectorTest, AButtonMayReplaceItsSceneInsideItsOwnTouchHandler)
{
    std::vector<std::string> heard;
    JournalScene* first = JournalScene::create(journal, "first");
    director->runWithScene(first);
    LayerColor* button = LayerColor::create(Color4B::WHITE, 100, 100);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [&, button](Touch*, Event*) {
        // Only a request at this point: the swap waits for the next frame, so the button and its
        // scene are intact for the rest of the handler.
        director->replaceScene(JournalScene::create(journal, "second"));
        heard.push_back(button->isRunning() ? "button still running" : "button gone");
    };
    button->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    first->addChild(button);
    journal.clear();
    tap({50, 50});
    frames(1);
    EXPECT_EQ(director->getRunningScene()->getName(), "second");
    EXPECT_EQ(heard, (std::vector<std::string>{"button still running"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"first:exit", "second:enter", "second:shown", "first:dead"}));
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u);
}

TEST_F(DirectorTest, TheNodeOnTopIsAskedFirstAndHiddenOrRemovedNodesAreNot)
{
    struct Case {
        const char* name;
        bool hideTop;
        bool hideTopParent;
        std::vector<std::string> expected;
    } cases[] = {
        {"top first", false, false, {"top"}},
        {"hidden top", true, false, {"bottom"}},
        {"hidden ancestor", false, true, {"bottom"}},
    };
    for (const Case& c : cases) {
        // Drops the last round's squares, whose listeners refer to a heard list that no longer
        // exists.
        reset();
        std::vector<std::string> heard;
        Scene* scene = runScene();
        scene->addChild(touchSquare(heard, "bottom", {0, 0}));
        Node* holder = Node::create();
        LayerColor* top = touchSquare(heard, "top", {50, 50});
        holder->addChild(top);
        scene->addChild(holder);
        top->setVisible(!c.hideTop);
        holder->setVisible(!c.hideTopParent);
        // This point lies inside both squares, so only order and visibility decide. A visible top
        // swallows the touch; a hidden top or holder lets it fall to the bottom.
        tap({75, 75});
        EXPECT_EQ(heard, c.expected) << c.name;
    }
}

TEST_F(DirectorTest, ZOrderDecidesWhichNodeIsOnTopForTouches)
{
    std::vector<std::string> heard;
    Scene* scene = runScene();
    // Added first but with the higher z, so arrival order alone would give the opposite answer.
    scene->addChild(touchSquare(heard, "front", {0, 0}), 5);
    scene->addChild(touchSquare(heard, "back", {0, 0}), 1);
    tap({10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"front"}));
}

TEST_F(DirectorTest, TheOverlayIsDrawnLastAndTouchedFirst)
{
    std::vector<std::string> heard;
    Scene* scene = runScene();
    // A z of 100 counts only among the scene's own nodes; the overlay is still asked before the
    // scene.
    scene->addChild(touchSquare(heard, "scene", {0, 0}), 100);
    director->getOverlay()->addChild(touchSquare(heard, "card", {0, 0}));
    tap({10, 10});
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"card"}));
    ASSERT_EQ(director->drawList().size(), 2u);
}

TEST_F(DirectorTest, ANodeRemovedInItsOwnTouchHandlerLivesUntilTheHandlerReturns)
{
    Scene* scene = runScene();
    LayerColor* square = LayerColor::create(Color4B::WHITE, 100, 100);
    TouchListener* listener = TouchListener::create();
    bool stillReadable = false;
    listener->onTouchBegan = [&, square](Touch*, Event*) {
        square->removeFromParent();
        director->mainLoop(testing::kFrame);  // the pool drains: only the dispatcher keeps it now
        stillReadable = square->getContentSize().width == 100.0f;
        return true;
    };
    square->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, square);
    scene->addChild(square);
    tap({10, 10});
    EXPECT_TRUE(stillReadable);
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u);
}

TEST_F(DirectorTest, SlideInFromBottomMovesTheNewSceneUpAndThenHandsOver)
{
    director->runWithScene(JournalScene::create(journal, "old"));
    Scene* next = JournalScene::create(journal, "new");
    next->addChild(LayerColor::create(Color4B::RED, 10, 10));
    director->getRunningScene()->addChild(LayerColor::create(Color4B::BLUE, 10, 10));
    journal.clear();
    director->replaceScene(TransitionSlideInFromBottom::create(0.5f, next));
    frames(1);
    // The new scene enters at once so it can be drawn while sliding, but its shown call waits for
    // the end, and the old scene has not left yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"new:enter"}));
    EXPECT_LT(next->getPositionY(), 0.0f);
    EXPECT_EQ(director->drawList().size(), 2u);  // both scenes drawn
    // The slide takes 0.5 s, or 30 frames. With the first one this makes 15, half the way, so the
    // scene stands half the 1334 design height below its place, at -667.
    frames(14);
    EXPECT_NEAR(next->getPositionY(), -1334.0f * 0.5f, 1.0f);
    frames(15);
    EXPECT_EQ(next->getPositionY(), 0.0f);
    EXPECT_NE(director->getRunningScene(), next);  // the transition still runs this frame
    frames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(journal, (std::vector<std::string>{"new:enter", "old:exit", "new:shown", "old:dead"}));
}

TEST_F(DirectorTest, TouchesWaitWhileATransitionRuns)
{
    std::vector<std::string> heard;
    runScene();
    Scene* next = Scene::create();
    next->addChild(touchSquare(heard, "square", {0, 0}));
    TouchListener* everywhere = TouchListener::create();
    everywhere->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("fixed");
        return false;
    };
    // Priority -1 is asked before the listener tied to a node, and answering false lets the touch
    // go on to the square.
    director->getEventDispatcher()->addEventListenerWithFixedPriority(everywhere, -1);
    director->replaceScene(TransitionSlideInFromBottom::create(0.25f, next));
    frames(2);
    // Two of the transition's 15 frames have run. The tap is dropped, not kept for later: after
    // the end only the second tap is heard, once by each listener.
    tap({10, 10});
    EXPECT_TRUE(heard.empty());
    frames(20);
    tap({10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"fixed", "square"}));
}

TEST_F(DirectorTest, StoppedAnimationRunsNoTimersButTimeGoesOn)
{
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director->stopAnimation();
    frames(60);
    EXPECT_EQ(ticks, 0);
    long sec = 0, usec = 0;
    PlatformClock::timeOfDay(sec, usec);
    EXPECT_EQ(sec, PlatformClock::kDefaultStartSeconds + 1);
    director->startAnimation();
    frames(1);
    // The 60 stopped frames are not made up for.
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, FramesMoveTheTimeOfDayByExactlyTheirDelta)
{
    struct Case {
        int frames;
        long seconds;
        double interval;
    } cases[] = {{60, 1, 1.0 / 60}, {1800, 30, 1.0 / 60}, {36000, 600, 1.0 / 60}, {1800, 30, 1.0f / 60}};
    for (const Case& c : cases) {
        director->setAnimationInterval(c.interval);
        PlatformClock::setHeadlessStart(2000, 0);
        frames(c.frames);
        long sec = 0, usec = 0;
        PlatformClock::timeOfDay(sec, usec);
        EXPECT_EQ(sec, 2000 + c.seconds);
        // kFrame is a float slightly above 1/60. Summed as it is, 36000 frames would end about 31
        // microseconds late, and rounding each frame to 16667 microseconds would put 1800 frames
        // 600 microseconds over, so an exact zero rules out both.
        EXPECT_EQ(usec, 0);
    }
}

TEST_F(DirectorTest, TheStatsLineIsAnExtraTextCommand)
{
    runScene();
    director->setDisplayStats(true);
    frames(1);
    // The scene is empty, so the one text command can only be the stats line.
    ASSERT_EQ(director->drawList().count(DrawCommand::Kind::TEXT), 1u);
    director->setDisplayStats(false);
    frames(1);
    EXPECT_TRUE(director->drawList().empty());
}

TEST_F(DirectorTest, ATouchThatIsNotDownIsIgnoredWithALogLine)
{
    ScopedLogCapture capture;
    // Id 4 never began, so the move has no touch to belong to.
    touch(EventTouch::EventCode::MOVED, {1, 1}, 4);
    EXPECT_TRUE(capture.contains("touch 4 is not down"));
}

}  // namespace
}  // namespace tw
