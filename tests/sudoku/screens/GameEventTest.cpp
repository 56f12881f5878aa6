/*
 * Checks that GameEvent and GameManager talk through the director's event dispatcher under fixed
 * names. The first tests throw by enum value and listen by name, then the other way round, and go
 * on to the priority of registered listeners, values outside the enum and removal. The last one
 * runs GameManager through a chain of operations and reads its flags from inside the listeners, so
 * it sees the state as it is at the moment of the event. The tests share one dispatcher, which is
 * reset after each of them.
 */
#include "sudoku/screens/GameEvent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "sudoku/screens/GameManager.h"

namespace {

// The index is the enum value, so the order here must match EnumGameEvent. The strings are
// compared letter by letter, spelling included.
const char* const kNames[] = {
    "EVENT_GAME_START",        "EVENT_GAME_OVER",      "EVENT_GAME_PAUSE",        "EVENT_GAME_RESUME",
    "EVENT_GAME_MONEY_CHANGE", "EVENT_GAME_BACK_HOME", "EVENT_GAME_READY",        "EVENT_GAME_UPDATE_VEDIO",
    "EVENT_GAME_GOTOGAME",     "EVENT_GAME_GOTOOVER",  "EVENT_GAME_TIP_CHANGE",   "EVENT_10GAME_UPDATE_VEDIO",
};

class GameEventTest : public ::testing::Test {
protected:
    // Some listeners stay registered when a test ends and hold references to its locals, as in
    // ListenersRunAtPriorityTwelve; the reset comes before another test can dispatch.
    void TearDown() override { tw::Director::getInstance()->reset(); }
    tw::EventDispatcher* dispatcher = tw::Director::getInstance()->getEventDispatcher();
};

TEST_F(GameEventTest, EachValueIsThrownUnderItsNameWithItsPayload)
{
    for (int value = 0; value < 12; ++value) {
        const auto event = static_cast<EnumGameEvent>(value);
        EXPECT_STREQ(GameEvent::nameOf(event), kNames[value]);
        std::vector<std::string> seen;
        void* payload = nullptr;
        auto* byName = dispatcher->addCustomEventListener(kNames[value], [&](tw::EventCustom* e) {
            seen.push_back(e->getEventName());
            payload = e->getUserData();
        });
        // Only the address matters: the listener must receive this very pointer.
        int marker = value;
        GameEvent::throwEvent(event, &marker);
        EXPECT_EQ(seen, std::vector<std::string>{kNames[value]});
        EXPECT_EQ(payload, &marker);
        // Removed here so that the dispatch by name below reaches only the listener registered by
        // enum value.
        dispatcher->removeEventListener(byName);

        int handled = 0;
        tw::CustomListener* listener = GameEvent::regEvent(event, [&](tw::EventCustom*) { ++handled; });
        ASSERT_NE(listener, nullptr);
        dispatcher->dispatchCustomEvent(kNames[value]);
        EXPECT_EQ(handled, 1) << kNames[value];
        GameEvent::unregEvent(listener);
    }
}

TEST_F(GameEventTest, ListenersRunAtPriorityTwelve)
{
    // Added in the order 13, 12, 11, so running in order of registration would give the reverse of
    // what is expected.
    std::vector<int> order;
    auto* early = tw::CustomListener::create("EVENT_GAME_PAUSE", [&](tw::EventCustom*) { order.push_back(11); });
    auto* late = tw::CustomListener::create("EVENT_GAME_PAUSE", [&](tw::EventCustom*) { order.push_back(13); });
    dispatcher->addEventListenerWithFixedPriority(late, 13);
    GameEvent::regEvent(EVENT_GAME_PAUSE, [&](tw::EventCustom*) { order.push_back(12); });
    dispatcher->addEventListenerWithFixedPriority(early, 11);
    GameEvent::throwEvent(EVENT_GAME_PAUSE, nullptr);
    EXPECT_EQ(order, (std::vector<int>{11, 12, 13}));
}

TEST_F(GameEventTest, ValuesOutsideTheEnumAreIgnored)
{
    const std::size_t before = dispatcher->getListenerCount();
    // One below the first value, the first past the last (11), and one far beyond.
    for (int value : {-1, 12, 40}) {
        const auto event = static_cast<EnumGameEvent>(value);
        EXPECT_EQ(GameEvent::nameOf(event), nullptr);
        EXPECT_EQ(GameEvent::regEvent(event, [](tw::EventCustom*) {}), nullptr);
        GameEvent::throwEvent(event, nullptr);
    }
    EXPECT_EQ(dispatcher->getListenerCount(), before);
}

TEST_F(GameEventTest, ARemovedListenerHearsNothingMore)
{
    int heard = 0;
    tw::CustomListener* listener = GameEvent::regEvent(EVENT_GAME_TIP_CHANGE, [&](tw::EventCustom*) { ++heard; });
    GameEvent::throwEvent(EVENT_GAME_TIP_CHANGE, nullptr);
    GameEvent::unregEvent(listener);
    GameEvent::throwEvent(EVENT_GAME_TIP_CHANGE, nullptr);
    EXPECT_EQ(heard, 1);
    // Nobody listening: nothing happens.
    GameEvent::throwEvent(EVENT_GAME_GOTOOVER, nullptr);
}

TEST_F(GameEventTest, GameStateIsSetBeforeItsEvent)
{
    // The three flags are what a listener reads during the event, not after the operation has
    // returned.
    struct Case {
        const char* operation;
        void (GameManager::*run)();
        EnumGameEvent event;
        bool started, paused, over;
    };
    // From the state the previous row left; start() after over() clears over.
    const Case cases[] = {
        {"start", &GameManager::start, EVENT_GAME_START, true, false, false},
        {"pause", &GameManager::pause, EVENT_GAME_PAUSE, true, true, false},
        {"ready", &GameManager::ready, EVENT_GAME_READY, true, true, false},
        {"resume", &GameManager::resume, EVENT_GAME_RESUME, true, false, false},
        {"over", &GameManager::over, EVENT_GAME_OVER, false, false, true},
        {"pause after over", &GameManager::pause, EVENT_GAME_PAUSE, false, true, true},
        {"start after over", &GameManager::start, EVENT_GAME_START, true, false, false},
        {"backHome", &GameManager::backHome, EVENT_GAME_BACK_HOME, false, false, true},
    };
    GameManager* manager = GameManager::getInstance();
    for (const auto& c : cases) {
        std::vector<std::string> seen;
        std::vector<tw::CustomListener*> listeners;
        for (int value = 0; value < 12; ++value) {
            // Listening to all twelve events makes an extra event show up as a second entry in
            // seen. The value is captured by copy because the loop variable changes before the
            // listener runs.
            listeners.push_back(GameEvent::regEvent(static_cast<EnumGameEvent>(value), [&, value](tw::EventCustom*) {
                seen.push_back(std::string(kNames[value]) + (manager->isStarted() ? " started" : "") +
                               (manager->isPaused() ? " paused" : "") + (manager->isOver() ? " over" : ""));
            }));
        }
        (manager->*c.run)();
        // For "pause after over" this gives "EVENT_GAME_PAUSE paused over".
        const std::string expected = std::string(kNames[c.event]) + (c.started ? " started" : "") +
                                     (c.paused ? " paused" : "") + (c.over ? " over" : "");
        EXPECT_EQ(seen, std::vector<std::string>{expected}) << c.operation;
        // The listeners refer to this row's seen, so they go before it does.
        for (auto* listener : listeners) {
            GameEvent::unregEvent(listener);
        }
    }
}

} // namespace
