/*
 * Drives an event dispatcher with made-up touches and custom events and compares the order of the
 * callbacks with a log of strings. Listeners are bound either to a fixed priority or to a node
 * whose place comes from a draw order the test can change at will. A touch is sent in phases: the
 * answer to its began phase decides who hears the later ones. Several tests change the listeners
 * from inside a callback, and some empty the autorelease pool first so that the dispatcher is left
 * as the owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"

namespace tw {
namespace {

// Stands in for a node: the dispatcher only needs something to bind listeners to.
class FakeNode : public Ref {};

// A dispatcher with a draw order that the test sets (top first) and a log of the calls.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source reads drawnTopFirst when it is asked, so a test can hide or reorder nodes
        // between two phases just by changing the vector.
        dispatcher.setDrawOrderSource([this](std::vector<Ref*>& topFirst) {
            topFirst.assign(drawnTopFirst.begin(), drawnTopFirst.end());
        });
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so calls and the nodes go before dispatcher.
        // Removing the listeners here leaves it none that still point at them.
        dispatcher.removeAllEventListeners();
        AutoreleasePool::getInstance().clear();
    }

    // Builds a listener that logs "name:phase". claims is what the began callback returns, and so
    // decides whether moved, ended and cancelled follow; swallows matters just when the touch is
    // claimed. The result is autoreleased, so it must be registered before the pool is cleared.
    TouchListener* listenerNamed(const std::string& name, bool claims, bool swallows)
    {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            calls.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + ":cancelled"); };
        return listener;
    }

    // Sends one phase of the fixture's single touch. Because the same Touch object is used again,
    // the dispatcher can match a later phase to the listeners that claimed it at began.
    void touchPhase(EventTouch::EventCode code)
    {
        EventTouch event(code, {&touch});
        dispatcher.dispatchTouchEvent(&event);
    }

    EventDispatcher dispatcher;
    FakeNode below;
    FakeNode above;
    // The front entry is the node drawn on top, which is asked first.
    std::vector<Ref*> drawnTopFirst{&above, &below};
    Touch touch;
    std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, BeganGoesToFixedNegativeThenTopNodeFirstThenFixedPositive)
{
    // Registered in mixed order on purpose, so the result cannot come from the order of the calls.
    // Negative priorities run first and from the lowest, then the nodes, then the positive ones:
    // -5, -1, above, below, 1, 2.
    dispatcher.addEventListenerWithFixedPriority(listenerNamed("fixed+2", false, false), 2);
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("below", false, false), &below);
    dispatcher.addEventListenerWithFixedPriority(listenerNamed("fixed-1", false, false), -1);
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("above", false, false), &above);
    dispatcher.addEventListenerWithFixedPriority(listenerNamed("fixed+1", false, false), 1);
    dispatcher.addEventListenerWithFixedPriority(listenerNamed("fixed-5", false, false), -5);
    touchPhase(EventTouch::EventCode::BEGAN);
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed-5:began", "fixed-1:began", "above:began", "below:began",
                                               "fixed+1:began", "fixed+2:began"}));
}

TEST_F(EventDispatcherTest, ClaimAndSwallowDecideWhoHearsTheTouch)
{
    // The lower listener claims in each case, so its lines show whether the touch got past the
    // upper one. In the third case above would swallow but does not claim, so below still gets
    // began, moved and ended, and above hears no more after began.
    struct Case {
        const char* name;
        bool aboveClaims;
        bool aboveSwallows;
        std::vector<std::string> expected;
    } cases[] = {
        {"swallowing claim hides the touch", true, true, {"above:began", "above:moved", "above:ended"}},
        {"claim without swallowing shares it", true, false,
         {"above:began", "below:began", "above:moved", "below:moved", "above:ended", "below:ended"}},
        {"no claim passes it on", false, true, {"above:began", "below:began", "below:moved", "below:ended"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        // Without this the listeners of the previous case would still be there and add their own
        // lines to the log.
        dispatcher.removeAllEventListeners();
        dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("above", c.aboveClaims, c.aboveSwallows),
                                                          &above);
        dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("below", true, false), &below);
        touch.begin(1, {5, 5});
        touchPhase(EventTouch::EventCode::BEGAN);
        touch.moveTo({6, 6});
        touchPhase(EventTouch::EventCode::MOVED);
        touchPhase(EventTouch::EventCode::ENDED);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheDrawOrderGetNoNewTouches)
{
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("above", true, true), &above);
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("below", true, false), &below);
    // With above out of the order, its swallowing listener is not asked and the touch reaches
    // below.
    drawnTopFirst = {&below};  // "above" is hidden
    touchPhase(EventTouch::EventCode::BEGAN);
    touchPhase(EventTouch::EventCode::ENDED);
    EXPECT_EQ(calls, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST_F(EventDispatcherTest, AClaimantHiddenDuringTheTouchStillHearsItsEnd)
{
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("above", true, true), &above);
    touchPhase(EventTouch::EventCode::BEGAN);
    // The draw order counts for finding claimants at began. Later phases go to those who claimed,
    // so a button hidden halfway can still let go of its pressed state.
    drawnTopFirst.clear();
    touchPhase(EventTouch::EventCode::CANCELLED);
    EXPECT_EQ(calls, (std::vector<std::string>{"above:began", "above:cancelled"}));
}

TEST_F(EventDispatcherTest, PausedAndDisabledListenersAreSkipped)
{
    // The two listeners are silent for different reasons: this one through its own flag, the other
    // through a pause on its node. Resuming the node brings back just the second.
    TouchListener* disabled = listenerNamed("below", true, false);
    disabled->setEnabled(false);
    dispatcher.addEventListenerWithSceneGraphPriority(disabled, &below);
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("above", true, false), &above);
    dispatcher.pauseEventListenersForTarget(&above);
    touchPhase(EventTouch::EventCode::BEGAN);
    EXPECT_TRUE(calls.empty());
    dispatcher.resumeEventListenersForTarget(&above);
    touchPhase(EventTouch::EventCode::BEGAN);
    EXPECT_EQ(calls, (std::vector<std::string>{"above:began"}));
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringDispatchIsNotCalledAgain)
{
    TouchListener* second = listenerNamed("below", true, false);
    TouchListener* first = listenerNamed("above", true, false);
    // Replaces the callback made by listenerNamed, since this one has to reach both listeners. It
    // returns false, so second would be next in line if it had not been removed.
    first->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("above:began");
        dispatcher.removeEventListener(second);
        dispatcher.removeEventListener(first);  // itself, while it runs
        return false;
    };
    dispatcher.addEventListenerWithSceneGraphPriority(second, &below);
    dispatcher.addEventListenerWithSceneGraphPriority(first, &above);
    // From here a removal can drop the last owning reference. The callback removes first while its
    // own code runs, so the dispatch has to keep the listener alive until the call returns.
    AutoreleasePool::getInstance().clear();  // only the dispatcher holds them now
    touchPhase(EventTouch::EventCode::BEGAN);
    EXPECT_EQ(calls, (std::vector<std::string>{"above:began"}));
    EXPECT_EQ(dispatcher.getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchHearsOnlyTheNextEvent)
{
    TouchListener* late = listenerNamed("below", false, false);
    TouchListener* adder = listenerNamed("above", false, false);
    adder->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("above:began");
        // The adder is called again for the second event, and the check keeps it from registering
        // late twice. The first event logs one line; the second adds above and below, which makes
        // three.
        if (!late->isRegistered()) dispatcher.addEventListenerWithSceneGraphPriority(late, &below);
        return false;
    };
    dispatcher.addEventListenerWithSceneGraphPriority(adder, &above);
    touchPhase(EventTouch::EventCode::BEGAN);
    EXPECT_EQ(calls, (std::vector<std::string>{"above:began"}));
    touchPhase(EventTouch::EventCode::BEGAN);
    EXPECT_EQ(calls, (std::vector<std::string>{"above:began", "above:began", "below:began"}));
}

TEST_F(EventDispatcherTest, RemovingTheListenersOfANodeLeavesTheOthers)
{
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("above", false, false), &above);
    // Two listeners on one node, so the removal has to take them all and not stop at the first
    // match.
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("above2", false, false), &above);
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("below", false, false), &below);
    dispatcher.removeEventListenersForTarget(&above);
    EXPECT_FALSE(dispatcher.hasListenersForTarget(&above));
    EXPECT_TRUE(dispatcher.hasListenersForTarget(&below));
    touchPhase(EventTouch::EventCode::BEGAN);
    EXPECT_EQ(calls, (std::vector<std::string>{"below:began"}));
}

TEST_F(EventDispatcherTest, BadRegistrationsAreRefused)
{
    // Five of the six calls are turned away: no began callback, priority 0, a null node, a null
    // listener and a listener that is already registered. The count of 1 is the first registration
    // of twice, which also stays in force.
    TouchListener* noCallback = TouchListener::create();
    dispatcher.addEventListenerWithFixedPriority(noCallback, 1);
    dispatcher.addEventListenerWithFixedPriority(listenerNamed("zero", true, false), 0);
    dispatcher.addEventListenerWithSceneGraphPriority(listenerNamed("nobody", true, false), nullptr);
    dispatcher.addEventListenerWithFixedPriority(nullptr, 1);
    TouchListener* twice = listenerNamed("twice", false, false);
    dispatcher.addEventListenerWithFixedPriority(twice, 1);
    dispatcher.addEventListenerWithFixedPriority(twice, 2);
    EXPECT_EQ(dispatcher.getListenerCount(), 1u);
    touchPhase(EventTouch::EventCode::BEGAN);
    EXPECT_EQ(calls, (std::vector<std::string>{"twice:began"}));
}

TEST_F(EventDispatcherTest, CustomEventsReachOnlyListenersOfTheirNameWithTheData)
{
    int payload = 7;
    std::vector<std::string> heard;
    // The event carries a bare pointer, so the listener must know the type behind it. The payload
    // may be a local because the handlers have run by the time dispatchCustomEvent returns.
    dispatcher.addCustomEventListener("EVENT_A", [&](EventCustom* e) {
        heard.push_back("a1:" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher.addCustomEventListener("EVENT_B", [&](EventCustom*) { heard.push_back("b"); });
    dispatcher.addCustomEventListener("EVENT_A", [&](EventCustom* e) {
        heard.push_back("a2:" + e->getEventName());
    });
    dispatcher.dispatchCustomEvent("EVENT_A", &payload);
    // Nobody listens to this name, so nothing is added to heard.
    dispatcher.dispatchCustomEvent("EVENT_C");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1:7", "a2:EVENT_A"}));
}

TEST_F(EventDispatcherTest, CustomListenerMayRemoveListenersWhileItRuns)
{
    std::vector<std::string> heard;
    CustomListener* second = nullptr;
    CustomListener* first = dispatcher.addCustomEventListener("E", [&](EventCustom*) {
        heard.push_back("first");
        // Takes away both listeners, the running one included. second is dropped from the round
        // already under way, and the other dispatch finds nobody, so heard keeps its single line.
        dispatcher.removeCustomEventListeners("E");
    });
    second = dispatcher.addCustomEventListener("E", [&](EventCustom*) { heard.push_back("second"); });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    AutoreleasePool::getInstance().clear();
    dispatcher.dispatchCustomEvent("E");
    dispatcher.dispatchCustomEvent("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST_F(EventDispatcherTest, CustomEventDispatchedFromAHandlerIsDeliveredAtOnce)
{
    std::vector<std::string> heard;
    dispatcher.addCustomEventListener("OUTER", [&](EventCustom*) {
        heard.push_back("outer-begin");
        // Nested dispatch is not queued: the inner handler has finished before the next line runs,
        // which puts "inner" between the two outer entries.
        dispatcher.dispatchCustomEvent("INNER");
        heard.push_back("outer-end");
    });
    dispatcher.addCustomEventListener("INNER", [&](EventCustom*) { heard.push_back("inner"); });
    dispatcher.dispatchCustomEvent("OUTER");
    EXPECT_EQ(heard, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
}

}  // namespace
}  // namespace tw
